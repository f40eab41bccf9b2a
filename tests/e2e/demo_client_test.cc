// What `make run` starts, started the same way: the demo portal's program
// with the demo client as its client. The portal's request log, read from its
// output, is the witness; a player's pointer and keys drive the client.
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/gobject_ptr.h"
#include "tests/e2e/client_driver.h"
#include "tests/support/child_process.h"
#include "tests/support/eventually.h"
#include "tests/support/screen_capture.h"
#include "tests/support/screen_colours.h"
#include "tests/support/x_input.h"

namespace e2e {
namespace {

using test_support::ChildProcess;
using test_support::Eventually;
using test_support::kFirstPaintTimeoutMs;
using test_support::MeasureArea;
using test_support::PixelAt;
using test_support::ScreenArea;
using test_support::Xdotool;
using testing::Gt;

struct Embers {
  int count = 0;
  // The middle, on the screen, of the log-in button's face, found by its long
  // unbroken runs of orange: the news dates, the logo and the guest link are
  // orange too, but in short runs.
  int x = 0;
  int y = 0;
};

// The pixels of the screen's rectangle (x, y, width, height) that have the
// orange of the log-in button.
Embers EmberPixels(int x, int y, int width, int height) {
  // The button is about 200 pixels wide, and its label's letters are small:
  // no other orange on the page runs this far unbroken.
  constexpr int kButtonRun = 40;
  Embers embers;
  platform::GObjectPtr<GdkPixbuf> area = ScreenArea(x, y, width, height);
  if (!area) {
    return embers;
  }
  int left = width;
  int right = -1;
  int top = height;
  int bottom = -1;
  for (int row = 0; row < height; ++row) {
    int run = 0;
    for (int column = 0; column < width; ++column) {
      const std::uint32_t rgb = PixelAt(area.get(), column, row);
      const int red = rgb >> 16;
      const int green = (rgb >> 8) & 0xff;
      const int blue = rgb & 0xff;
      if (!(red > 190 && green > 80 && green < 190 && blue < 90)) {
        run = 0;
        continue;
      }
      ++embers.count;
      if (++run == kButtonRun) {
        left = std::min(left, column - run + 1);
        top = std::min(top, row);
        bottom = row;
      }
      if (run >= kButtonRun) {
        right = std::max(right, column);
      }
    }
  }
  if (bottom >= 0) {
    embers.x = x + (left + right) / 2;
    embers.y = y + (top + bottom) / 2;
  }
  return embers;
}

class DemoClientTest : public testing::Test {
 protected:
  DemoClientTest() : run_({ZERIKATH_DEMO_PORTAL, "--", ZERIKATH_DEMO_CLIENT}) {}

  // Waits until the launcher shows the log-in page, its own script run;
  // returns the launcher, or "".
  std::string WaitForLogInPage() {
    if (!run_.WaitForLine("Zerikath demo portal: http://127.0.0.1:47620/") ||
        !run_.WaitForLine("/beacon?page=login&event=load")) {
      return "";
    }
    std::vector<std::string> shown;
    EXPECT_TRUE(Eventually(
        [&] {
          shown = Windows("^Zerikath$", true);
          return shown;
        },
        testing::Not(testing::IsEmpty())));
    if (shown.empty()) {
      return "";
    }
    const std::string launcher = shown[0];
    // The player sees it: the page area shows the log-in button, not the
    // loading placeholder.
    EXPECT_TRUE(Eventually([&] { return LogInButton(launcher).count; },
                           Gt(2000), kFirstPaintTimeoutMs))
        << test_support::SaveScreenshot("demo_client_no_log_in_button");
    return launcher;
  }

  Embers LogInButton(const std::string& launcher) {
    const Geometry at = GeometryOf(launcher);
    return EmberPixels(at.x + kPanelLeft, at.y + kPanelTop, kPanelWidth,
                       kPanelHeight);
  }

  ChildProcess run_;
};

TEST_F(DemoClientTest, ShowsThePortalAndEndsWithIt) {
  const std::string launcher = WaitForLogInPage();
  ASSERT_FALSE(launcher.empty());
  test_support::SaveScreenshot("demo_client_login");

  // The official-site button opens the portal's page in a pop-up window.
  ClickAt(launcher, 448 + 65, 119 + 30);
  EXPECT_TRUE(run_.WaitForLine("/beacon?page=site&event=load"));
  EXPECT_TRUE(Eventually([] { return Windows("Official site", true); },
                         testing::Not(testing::IsEmpty())));

  // Closing the launcher, brought back over the pop-up, ends the client,
  // and the portal with it.
  Xdotool("windowactivate --sync " + launcher);
  ClickAt(launcher, kCloseX, kCloseY);
  EXPECT_EQ(run_.WaitForExit(), 0);
}

// The whole product: the player logs in with the form, the game opens in
// its own window, greets the player and plays. Also keeps the two windows'
// pictures for the README (tools/update-readme-screenshots).
TEST_F(DemoClientTest, LogsInAndPlays) {
  const std::string launcher = WaitForLogInPage();
  ASSERT_FALSE(launcher.empty());
  const Geometry at = GeometryOf(launcher);
  test_support::SaveScreenArea("readme_launcher",
                               {at.x, at.y, at.width, at.height});

  // Keys go to the active window: the launcher is made so first. The two
  // fields stand above the log-in button, 100 and 45 pixels above its middle.
  Xdotool("windowactivate --sync " + launcher);
  const Embers button = LogInButton(launcher);
  const auto click = [&](int above_button) {
    Xdotool("mousemove " + std::to_string(button.x) + " " +
            std::to_string(button.y - above_button) + " click 1");
  };
  click(100);
  Xdotool("type --delay 0 'Ayla'");
  click(45);
  Xdotool("type --delay 0 'secret'");
  Xdotool("key Return");

  const std::optional<std::string> posted =
      run_.WaitForLine("POST /game?windowsize=max");
  ASSERT_TRUE(posted);
  EXPECT_TRUE(run_.WaitForLine("/beacon?page=game&event=load"));
  const std::string game = WaitForGameWindow(launcher);
  ASSERT_FALSE(game.empty());
  // The game's canvas, below the title bar and the game's own bar, has
  // drawn its first screen, with its orange call to start.
  EXPECT_TRUE(Eventually(
      [&] {
        const Geometry window = GeometryOf(game);
        return EmberPixels(window.x, window.y + 120, window.width,
                           window.height - 120)
            .count;
      },
      Gt(50), kFirstPaintTimeoutMs))
      << test_support::SaveScreenshot("demo_client_game");
  const Geometry window = GeometryOf(game);
  test_support::SaveScreenArea(
      "readme_game", {window.x, window.y, window.width, window.height});

  ASSERT_TRUE(CloseGameWindow(game));
  EXPECT_EQ(run_.WaitForExit(), 0);
}

// The form's own warning, shown when the player presses "log in" with the
// fields empty, leaves the keys with the field it points at: the player
// types on without a click.
TEST_F(DemoClientTest, TypingAfterTheFormsWarningReachesTheFields) {
  const std::string launcher = WaitForLogInPage();
  ASSERT_FALSE(launcher.empty());
  Xdotool("windowactivate --sync " + launcher);
  const Embers button = LogInButton(launcher);
  const auto warning_pixels = [&] {
    const Geometry at = GeometryOf(launcher);
    // The dark log-in page has nothing white; the engine's warning has.
    const platform::GObjectPtr<GdkPixbuf> panel = ScreenArea(
        at.x + kPanelLeft, at.y + kPanelTop, kPanelWidth, kPanelHeight);
    return panel ? MeasureArea(panel.get(), 0).white : 0;
  };
  Xdotool("mousemove " + std::to_string(button.x) + " " +
          std::to_string(button.y) + " click 1");
  // The warning is on the screen: the click was handled as the player's.
  EXPECT_TRUE(Eventually(warning_pixels, Gt(1000)))
      << test_support::SaveScreenshot("demo_client_no_form_warning");

  // Both fields are required: the form is sent only if every key reached
  // the field it was typed for.
  Xdotool("type --delay 0 'Ayla'");
  Xdotool("key Tab");
  Xdotool("type --delay 0 'secret'");
  Xdotool("key Return");
  EXPECT_TRUE(run_.WaitForLine("POST /game?windowsize=max"))
      << test_support::SaveScreenshot("demo_client_keys_lost_after_warning");
  const std::string game = WaitForGameWindow(launcher);
  ASSERT_FALSE(game.empty());
  ASSERT_TRUE(CloseGameWindow(game));
  EXPECT_EQ(run_.WaitForExit(), 0);
}

}  // namespace
}  // namespace e2e
