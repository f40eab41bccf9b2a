// What `make run` starts, started the same way: the demo portal's program
// with the demo client as its client. The portal's request log, read from its
// output, is the witness; a player's pointer drives the client.
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <cstdio>
#include <string>
#include <utility>

#include "platform/gobject_ptr.h"
#include "tests/support/child_process.h"
#include "tests/support/main_loop.h"
#include "tests/support/x_input.h"

namespace {

using test_support::ChildProcess;
using test_support::RunUntil;
using test_support::Xdotool;

// The first visible X window whose name matches `pattern`, or "".
std::string VisibleWindow(const std::string& pattern) {
  g_autofree char* out = nullptr;
  const std::string command =
      "xdotool search --onlyvisible --name '" + pattern + "'";
  g_spawn_command_line_sync(command.c_str(), &out, nullptr, nullptr, nullptr);
  const std::string windows = out ? out : "";
  return windows.substr(0, windows.find('\n'));
}

// Where `window` is on the screen.
std::pair<int, int> Origin(const std::string& window) {
  g_autofree char* out = nullptr;
  const std::string command = "xdotool getwindowgeometry --shell " + window;
  g_spawn_command_line_sync(command.c_str(), &out, nullptr, nullptr, nullptr);
  int x = 0;
  int y = 0;
  std::sscanf(out ? out : "", "WINDOW=%*d\nX=%d\nY=%d", &x, &y);
  return {x, y};
}

// How many pixels of the screen's rectangle (x, y, width, height) have the
// orange of the log-in button.
int EmberPixels(int x, int y, int width, int height) {
  platform::GObjectPtr<GdkPixbuf> area(gdk_pixbuf_get_from_window(
      gdk_get_default_root_window(), x, y, width, height));
  if (!area) {
    return 0;
  }
  const int stride = gdk_pixbuf_get_rowstride(area.get());
  const int channels = gdk_pixbuf_get_n_channels(area.get());
  const guchar* pixels = gdk_pixbuf_read_pixels(area.get());
  int count = 0;
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const guchar* p = pixels + row * stride + column * channels;
      count += p[0] > 190 && p[1] > 80 && p[1] < 190 && p[2] < 90;
    }
  }
  return count;
}

// A click at (x, y) of `window`, in the window's own coordinates.
void ClickAt(const std::string& window, int x, int y) {
  Xdotool("mousemove --window " + window + " " + std::to_string(x) + " " +
          std::to_string(y) + " click 1");
}

TEST(DemoClientTest, ShowsThePortalAndEndsWithIt) {
  ChildProcess run({ZERIKATH_DEMO_PORTAL, "--", ZERIKATH_DEMO_CLIENT});
  ASSERT_TRUE(run.WaitForLine("Zerikath demo portal: http://127.0.0.1:47620/"));
  // The launcher has shown the log-in page, whose own script has run.
  ASSERT_TRUE(run.WaitForLine("/beacon?page=login&event=load"));
  std::string launcher;
  ASSERT_TRUE(RunUntil([&] {
    launcher = VisibleWindow("^Zerikath$");
    return !launcher.empty();
  }));
  // The player sees it: the page area (675 x 360 at 370, 195 of the
  // launcher) shows the log-in button, not the loading placeholder.
  const auto [left, top] = Origin(launcher);
  EXPECT_TRUE(RunUntil(
      [&] { return EmberPixels(left + 370, top + 195, 675, 360) > 2000; }));
  test_support::SaveScreenshot("demo_client_login");

  // The official-site button opens the portal's page in a pop-up window.
  ClickAt(launcher, 448 + 65, 119 + 30);
  EXPECT_TRUE(run.WaitForLine("/beacon?page=site&event=load"));
  EXPECT_TRUE(
      RunUntil([&] { return !VisibleWindow("Official site").empty(); }));

  // Closing the launcher, brought back over the pop-up, ends the client,
  // and the portal with it.
  Xdotool("windowactivate --sync " + launcher);
  ClickAt(launcher, 1050 + 18, 60 + 18);
  EXPECT_EQ(run.WaitForExit(), 0);
}

}  // namespace
