#ifndef PLATFORM_WIDGET_STYLE_H_
#define PLATFORM_WIDGET_STYLE_H_

#include <gtk/gtk.h>

#include <string>

namespace platform {

// Adds the CSS `css` to `widget`'s own style, above the theme's.
void AddStyle(GtkWidget* widget, const std::string& css);

}  // namespace platform

#endif  // PLATFORM_WIDGET_STYLE_H_
