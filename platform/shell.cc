#include "platform/shell.h"

#include <gtk/gtk.h>

#include "platform/form.h"

namespace platform {

bool ShellOpen(const Form& owner, const std::string& address) {
  GdkAppLaunchContext* context = gdk_display_get_app_launch_context(
      gtk_widget_get_display(GTK_WIDGET(owner.window())));
  GError* error = nullptr;
  const gboolean opened = g_app_info_launch_default_for_uri(
      address.c_str(), G_APP_LAUNCH_CONTEXT(context), &error);
  if (error) {
    g_warning("Cannot open %s: %s", address.c_str(), error->message);
    g_error_free(error);
  }
  g_object_unref(context);
  return opened;
}

}  // namespace platform
