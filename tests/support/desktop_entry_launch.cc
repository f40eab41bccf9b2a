/*
 * Launches a desktop entry through GIO and hands its process id to the caller, or records a test
 * failure that says why there is none.
 */
#include "tests/support/desktop_entry_launch.h"

#include <gio/gdesktopappinfo.h>
#include <gtest/gtest.h>

namespace test_support {

std::optional<GPid> StartDesktopEntry(const std::string& entry_path) {
  g_autoptr(GDesktopAppInfo) app =
      g_desktop_app_info_new_from_filename(entry_path.c_str());
  if (!app) {
    // GIO also gives null for an entry it can read but not accept, so the failure shows the file's
    // text.
    g_autofree char* text = nullptr;
    g_file_get_contents(entry_path.c_str(), &text, nullptr, nullptr);
    ADD_FAILURE() << "No desktop entry at " << entry_path << ": "
                  << (text ? text : "(unreadable)");
    return std::nullopt;
  }
  GPid pid = 0;
  g_autoptr(GError) error = nullptr;
  // The callback fills pid before the call returns. A launch that succeeds but reports no child
  // leaves it 0, which counts as a failure.
  if (!g_desktop_app_info_launch_uris_as_manager(
          app, nullptr, nullptr, G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr,
          [](GDesktopAppInfo*, GPid child, gpointer data) {
            *static_cast<GPid*>(data) = child;
          },
          &pid, &error) ||
      pid == 0) {
    ADD_FAILURE() << "Cannot start " << entry_path << ": "
                  << (error ? error->message : "no process");
    return std::nullopt;
  }
  return pid;
}

}  // namespace test_support
