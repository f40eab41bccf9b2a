#include "platform/edit.h"

#include "platform/font.h"

namespace platform {

Edit::Edit(Container& parent) : Control(parent, gtk_entry_new()) {
  SetDialogFont(widget(), 11);
  // The box is laid out at a fixed pixel height; let it shrink to that.
  gtk_entry_set_width_chars(GTK_ENTRY(widget()), 1);
}

void Edit::SetText(const std::string& text) {
  gtk_entry_set_text(GTK_ENTRY(widget()), text.c_str());
}

std::string Edit::Text() const {
  return gtk_entry_get_text(GTK_ENTRY(widget()));
}

}  // namespace platform
