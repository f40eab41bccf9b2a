// Both windows on the Wayland lane with its output at scale 2, read back
// from the compositor: the artwork shows its renditions at twice the density
// pixel for pixel, and pages draw at their device-pixel ratio of 2.
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <optional>
#include <vector>

#include "tests/support/desktop/screen_capture.h"
#include "tests/support/eventually.h"
#include "tests/support/hidpi_windows.h"
#include "tests/support/page_server.h"
#include "tests/support/wayland/sway_output.h"
#include "tests/support/wayland/sway_tree.h"

namespace {

using test_support::Eventually;

class HiDpiOnWaylandTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test_support::RunsOnWayland());
    ASSERT_TRUE(output_.emplace().ready());
  }

  // Waits until sway shows `form` and the form draws at scale 2.
  static testing::AssertionResult WaitForScaleTwo(platform::Form& form) {
    GtkWindow* window = form.window();
    return Eventually(
        [&] {
          return test_support::OwnSwayWindows(gtk_window_get_title(window))
                             .size() == 1
                     ? gtk_widget_get_scale_factor(GTK_WIDGET(window))
                     : 0;
        },
        2);
  }

  std::optional<test_support::DoubleDensityOutput> output_;
};

// What the output shows of `area` of `form`, in device pixels.
platform::GObjectPtr<GdkPixbuf> Capture(platform::Form& form,
                                        const platform::Rect& area) {
  const std::vector<test_support::SwayWindow> shown =
      test_support::OwnSwayWindows(gtk_window_get_title(form.window()));
  if (shown.size() != 1) {
    return platform::GObjectPtr<GdkPixbuf>();
  }
  const test_support::SwayWindow& place = shown[0];
  return desktop::ScreenArea(place.rect.left + place.content.left + area.left,
                             place.rect.top + place.content.top + area.top,
                             area.width, area.height);
}

TEST_F(HiDpiOnWaylandTest, LauncherShowsItsArtworkSharp) {
  const auto form = test_support::ShowLauncher();
  ASSERT_TRUE(WaitForScaleTwo(*form));
  test_support::ExpectSharpLauncher(*form, Capture, "hidpi-wayland-launcher");
}

TEST_F(HiDpiOnWaylandTest, GameWindowShowsItsFrameAndPageSharp) {
  test_support::PageServer server;
  const auto form = test_support::ShowGameWindow(server);
  ASSERT_TRUE(WaitForScaleTwo(*form));
  test_support::ExpectSharpGameWindow(*form, Capture, "hidpi-wayland-game");
}

}  // namespace
