#include "platform/shell.h"

#include <gtk/gtk.h>

#include "platform/form.h"

namespace platform {

bool ShellOpen(const Form& owner, const std::string& address) {
  // Spaces around an address are no part of it (browsers drop them too), but
  // the desktop would take them for a path without a scheme.
  g_autofree char* uri = g_strstrip(g_strdup(address.c_str()));
  GdkAppLaunchContext* context = gdk_display_get_app_launch_context(
      gtk_widget_get_display(GTK_WIDGET(owner.window())));
  GError* error = nullptr;
  const gboolean opened = g_app_info_launch_default_for_uri(
      uri, G_APP_LAUNCH_CONTEXT(context), &error);
  if (error) {
    g_warning("Cannot open %s: %s", uri, error->message);
    g_error_free(error);
  }
  g_object_unref(context);
  return opened;
}

}  // namespace platform
