// The windows of the Wayland lane's compositor as it has them, read from
// sway's own tree (its get_tree request), and the lane's checks that a test
// really runs there.
#ifndef TESTS_SUPPORT_WAYLAND_SWAY_TREE_H_
#define TESTS_SUPPORT_WAYLAND_SWAY_TREE_H_

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rect.h"

namespace test_support {

struct SwayWindow {
  // sway's container: a window gets a new one each time it is shown.
  int id = 0;
  std::string app_id;
  std::string title;
  // "csd" where the client draws its own frame, "normal" or "pixel" where
  // sway draws one around it, "none".
  std::string border;
  // Where the window is on the output, frame included, and where its
  // content is within that.
  platform::Rect rect;
  platform::Rect content;
  int pid = 0;
  bool focused = false;
};

// Every window on the output now, floating or not.
std::vector<SwayWindow> SwayWindows();

// The windows of this process whose title is `title`.
std::vector<SwayWindow> OwnSwayWindows(const std::string& title);

// Whether this process runs in the lane: GDK on Wayland, no X display to
// fall back on, and a sway to ask.
testing::AssertionResult RunsOnWayland();

}  // namespace test_support

#endif  // TESTS_SUPPORT_WAYLAND_SWAY_TREE_H_
