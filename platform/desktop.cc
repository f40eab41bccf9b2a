#include "platform/desktop.h"

#include <gtk/gtk.h>

namespace platform {

std::optional<Rect> PrimaryWorkArea() {
  GdkDisplay* display = gdk_display_get_default();
  GdkMonitor* monitor =
      display ? gdk_display_get_primary_monitor(display) : nullptr;
  if (!monitor && display && gdk_display_get_n_monitors(display) > 0) {
    monitor = gdk_display_get_monitor(display, 0);
  }
  if (!monitor) {
    return std::nullopt;
  }
  GdkRectangle area;
  gdk_monitor_get_workarea(monitor, &area);
  return Rect{area.x, area.y, area.width, area.height};
}

std::string DesktopFolder() {
  const char* desktop = g_get_user_special_dir(G_USER_DIRECTORY_DESKTOP);
  if (desktop) {
    return desktop;
  }
  g_autofree char* fallback =
      g_build_filename(g_get_home_dir(), "Desktop", nullptr);
  return fallback;
}

}  // namespace platform
