#ifndef TESTS_SUPPORT_DESKTOP_ENTRY_LAUNCH_H_
#define TESTS_SUPPORT_DESKTOP_ENTRY_LAUNCH_H_

#include <glib.h>

#include <optional>
#include <string>

namespace test_support {

// Starts the desktop entry at `entry_path` as a file manager does, with
// GLib's desktop-entry reader and launcher. Returns the started program's
// process, which the caller must reap; fails the test and returns nothing
// when it cannot be started.
std::optional<GPid> StartDesktopEntry(const std::string& entry_path);

}  // namespace test_support

#endif  // TESTS_SUPPORT_DESKTOP_ENTRY_LAUNCH_H_
