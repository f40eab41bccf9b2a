/*
 * Styles a single widget through a CSS provider of its own; each call adds another provider and
 * leaves earlier ones in place.
 */
#include "platform/widget_style.h"

namespace platform {

void AddStyle(GtkWidget* widget, const std::string& css) {
  GtkCssProvider* provider = gtk_css_provider_new();
  gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr);
  gtk_style_context_add_provider(gtk_widget_get_style_context(widget),
                                 GTK_STYLE_PROVIDER(provider),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  // The style context keeps its own reference.
  g_object_unref(provider);
}

}  // namespace platform
