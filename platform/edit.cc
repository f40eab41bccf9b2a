#include "platform/edit.h"

#include "platform/font.h"
#include "platform/widget_style.h"

namespace platform {

Edit::Edit(Container& parent) : Control(parent, gtk_entry_new()) {
  SetDialogFont(widget(), 11);
  // The box is laid out at a fixed pixel size, made for a box of its font's
  // height with a thin frame; the theme's padding and minimum height would
  // make it taller than its place (a shaped window clips the rest).
  AddStyle(widget(), "entry { min-height: 0; padding: 1px 4px; }");
  gtk_entry_set_width_chars(GTK_ENTRY(widget()), 1);
}

void Edit::SetText(const std::string& text) {
  gtk_entry_set_text(GTK_ENTRY(widget()), text.c_str());
}

std::string Edit::Text() const {
  return gtk_entry_get_text(GTK_ENTRY(widget()));
}

}  // namespace platform
