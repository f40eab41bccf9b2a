/*
 * Wraps a GTK label in the dialog font and colours it through a small style sheet attached to that
 * one widget.
 */
#include "platform/label.h"

#include <cstdio>

#include "platform/font.h"

namespace platform {

Label::Label(Container& parent, const std::string& text)
    : Control(parent, gtk_label_new(text.c_str())) {
  SetDialogFont(widget(), 11);
}

void Label::SetText(const std::string& text) {
  gtk_label_set_text(GTK_LABEL(widget()), text.c_str());
}

std::string Label::Text() const {
  return gtk_label_get_text(GTK_LABEL(widget()));
}

void Label::SetColor(std::uint32_t rgb) {
  char css[32];
  // The mask keeps the colour to six digits, whatever the top byte holds: 0xff00ff80 gives
  // "#00ff80".
  std::snprintf(css, sizeof(css), "* { color: #%06x; }", rgb & 0xffffffu);
  GtkCssProvider* provider = gtk_css_provider_new();
  gtk_css_provider_load_from_data(provider, css, -1, nullptr);
  gtk_style_context_add_provider(gtk_widget_get_style_context(widget()),
                                 GTK_STYLE_PROVIDER(provider),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  // The style context holds its own reference to the provider.
  g_object_unref(provider);
}

}  // namespace platform
