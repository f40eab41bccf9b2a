/*
 * Styles a widget's font through a CSS rule passed to AddStyle.
 */
#include "platform/font.h"

#include <string>

#include "platform/widget_style.h"

namespace platform {

void SetDialogFont(GtkWidget* widget, int pixels) {
  // For pixels 11 the rule ends in "font-size: 11px; }".
  AddStyle(widget,
           "* { font-family: Tahoma, \"Noto Sans CJK SC\", \"WenQuanYi Micro "
           "Hei\", sans-serif; font-size: " +
               std::to_string(pixels) + "px; }");
}

}  // namespace platform
