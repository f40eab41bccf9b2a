#include "platform/shell.h"

#include <gtk/gtk.h>

#include "platform/form.h"
#include "platform/guard.h"

namespace platform {

namespace {

void OnLaunched(GObject*, GAsyncResult* result, gpointer data) {
  g_autofree char* uri = static_cast<char*>(data);
  Guarded([&] {
    g_autoptr(GError) error = nullptr;
    if (!g_app_info_launch_default_for_uri_finish(result, &error)) {
      g_warning("Cannot open %s: %s", uri, error->message);
    }
  });
}

}  // namespace

void ShellOpen(const Form& owner, const std::string& address) {
  // Spaces around an address are no part of it (browsers drop them too), but
  // the desktop would take them for a path without a scheme.
  char* uri = g_strstrip(g_strdup(address.c_str()));
  GdkAppLaunchContext* context = gdk_display_get_app_launch_context(
      gtk_widget_get_display(GTK_WIDGET(owner.window())));
  // Finding and starting the handler can take long (D-Bus activation, a
  // slow disk); the interface must not wait for it.
  g_app_info_launch_default_for_uri_async(uri, G_APP_LAUNCH_CONTEXT(context),
                                          nullptr, OnLaunched, uri);
  g_object_unref(context);
}

}  // namespace platform
