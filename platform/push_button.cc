#include "platform/push_button.h"

#include "platform/font.h"
#include "platform/guard.h"
#include "platform/widget_style.h"

namespace platform {

PushButton::PushButton(Container& parent, const std::string& caption)
    : Control(parent, gtk_button_new_with_label(caption.c_str())) {
  SetDialogFont(gtk_bin_get_child(GTK_BIN(widget())), 11);
  // Laid out at a fixed pixel size, made for its font's height; the theme's
  // padding and minimum height would make it taller than its place.
  AddStyle(widget(), "button { min-height: 0; padding: 2px 6px; }");
  g_signal_connect(widget(), "clicked", G_CALLBACK(OnClicked), this);
}

PushButton::~PushButton() {
  g_signal_handlers_disconnect_by_data(widget(), this);
}

void PushButton::OnClicked(GtkButton*, gpointer self) {
  Guarded([&] {
    auto* button = static_cast<PushButton*>(self);
    if (button->OnClick) {
      button->OnClick();
    }
  });
}

}  // namespace platform
