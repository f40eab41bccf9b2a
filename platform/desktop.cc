/*
 * Looks up facts about the user's session through GDK, GLib and the file system, keeping no state
 * of its own. The display queries need the toolkit to have opened the default display; before that
 * they report no work area and no X11. Failed lookups yield an empty value, false or a
 * conventional path.
 */
#include "platform/desktop.h"

#include <gdk/gdkx.h>
#include <glib/gstdio.h>
#include <gtk/gtk.h>

#include <vector>

namespace platform {

std::optional<Rect> PrimaryWorkArea() {
  GdkDisplay* display = gdk_display_get_default();
  GdkMonitor* monitor =
      display ? gdk_display_get_primary_monitor(display) : nullptr;
  // A display can have monitors with none marked primary, so the first one stands in.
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

bool ProgramPlacesWindows() {
  GdkDisplay* display = gdk_display_get_default();
  return display && GDK_IS_X11_DISPLAY(display);
}

namespace {

// Comparing device and inode matches one folder under two spellings or through a link. If either
// path cannot be read the answer is false, so a desktop folder not yet created is still returned
// by its path.
bool SameFolder(const char* a, const char* b) {
  GStatBuf one;
  GStatBuf other;
  return g_stat(a, &one) == 0 && g_stat(b, &other) == 0 &&
         one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

}  // namespace

std::string DesktopFolder() {
  const char* desktop = g_get_user_special_dir(G_USER_DIRECTORY_DESKTOP);
  if (!desktop) {
    g_autofree char* fallback =
        g_build_filename(g_get_home_dir(), "Desktop", nullptr);
    return fallback;
  }
  // xdg-user-dirs points the desktop at the home folder once the user has
  // deleted theirs: there is no desktop then, and nothing of ours belongs in
  // the home folder.
  if (SameFolder(desktop, g_get_home_dir())) {
    return "";
  }
  return desktop;
}

std::string PicturesFolder() {
  // Unlike the desktop, GLib has no fallback of its own for this one.
  if (const char* pictures =
          g_get_user_special_dir(G_USER_DIRECTORY_PICTURES)) {
    return pictures;
  }
  g_autofree char* fallback =
      g_build_filename(g_get_home_dir(), "Pictures", nullptr);
  return fallback;
}

std::string ExecutablePath() {
  g_autofree char* path = g_file_read_link("/proc/self/exe", nullptr);
  // A failed read gives null, which std::string must not be built from.
  return path ? path : "";
}

bool ThemeHasIcon(const std::string& name) {
  std::vector<const char*> data_dirs = {g_get_user_data_dir()};
  for (const char* const* dir = g_get_system_data_dirs(); *dir; ++dir) {
    data_dirs.push_back(*dir);
  }
  for (const char* data_dir : data_dirs) {
    g_autofree char* theme =
        g_build_filename(data_dir, "icons", "hicolor", nullptr);
    g_autoptr(GDir) sizes = g_dir_open(theme, 0, nullptr);
    // A data folder without this theme gives a null handle, which ends the loop at once.
    while (const char* size = sizes ? g_dir_read_name(sizes) : nullptr) {
      for (const char* extension : {".png", ".svg"}) {
        const std::string file = name + extension;
        // For example, icons/hicolor/48x48/apps/NAME.png under a data folder.
        g_autofree char* icon =
            g_build_filename(theme, size, "apps", file.c_str(), nullptr);
        if (g_file_test(icon, G_FILE_TEST_IS_REGULAR)) {
          return true;
        }
      }
    }
  }
  return false;
}

}  // namespace platform
