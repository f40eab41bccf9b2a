// What `make run` starts, started the same way: the demo portal's program
// with the demo client as its client. The portal's request log, read from its
// output, is the witness; a player's pointer and keys drive the client.
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <optional>
#include <string>

#include "platform/gobject_ptr.h"
#include "tests/e2e/client_driver.h"
#include "tests/e2e/demo_screen.h"
#include "tests/support/child_process.h"
#include "tests/support/desktop/desktop.h"
#include "tests/support/desktop/screen_capture.h"
#include "tests/support/eventually.h"
#include "tests/support/screen_colours.h"

namespace e2e {
namespace {

using desktop::ScreenArea;
using test_support::ChildProcess;
using test_support::Eventually;
using test_support::kFirstPaintTimeoutMs;
using test_support::MeasureArea;
using testing::Gt;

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
          shown = desktop::Windows("^Zerikath$", true);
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
        << desktop::SaveScreenshot("demo_client_no_log_in_button");
    return launcher;
  }

  ChildProcess run_;
};

TEST_F(DemoClientTest, ShowsThePortalAndEndsWithIt) {
  const std::string launcher = WaitForLogInPage();
  ASSERT_FALSE(launcher.empty());
  desktop::SaveScreenshot("demo_client_login");

  // The official-site button opens the portal's page in a pop-up window.
  desktop::ClickAt(launcher, 448 + 65, 119 + 30);
  EXPECT_TRUE(run_.WaitForLine("/beacon?page=site&event=load"));
  EXPECT_TRUE(Eventually([] { return desktop::Windows("Official site", true); },
                         testing::Not(testing::IsEmpty())));

  // Closing the launcher, brought back over the pop-up, ends the client,
  // and the portal with it.
  desktop::Activate(launcher);
  desktop::ClickAt(launcher, kCloseX, kCloseY);
  EXPECT_EQ(run_.WaitForExit(), 0);
}

// The whole product: the player logs in with the form, the game opens in
// its own window, greets the player and plays. Also keeps the two windows'
// pictures for the README (tools/update-readme-screenshots).
TEST_F(DemoClientTest, LogsInAndPlays) {
  const std::string launcher = WaitForLogInPage();
  ASSERT_FALSE(launcher.empty());
  const desktop::Geometry at = desktop::GeometryOf(launcher);
  desktop::SaveScreenArea("readme_launcher", {at.x, at.y, at.width, at.height});

  LogInAs(launcher, "Ayla");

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
        const desktop::Geometry window = desktop::GeometryOf(game);
        return EmberPixels(window.x, window.y + 120, window.width,
                           window.height - 120)
            .count;
      },
      Gt(50), kFirstPaintTimeoutMs))
      << desktop::SaveScreenshot("demo_client_game");
  const desktop::Geometry window = desktop::GeometryOf(game);
  desktop::SaveScreenArea("readme_game",
                          {window.x, window.y, window.width, window.height});

  ASSERT_TRUE(CloseGameWindow(game));
  EXPECT_EQ(run_.WaitForExit(), 0);
}

// The form's own warning, shown when the player presses "log in" with the
// fields empty, leaves the keys with the field it points at: the player
// types on without a click.
TEST_F(DemoClientTest, TypingAfterTheFormsWarningReachesTheFields) {
  const std::string launcher = WaitForLogInPage();
  ASSERT_FALSE(launcher.empty());
  desktop::Activate(launcher);
  const Embers button = LogInButton(launcher);
  const auto warning_pixels = [&] {
    const desktop::Geometry at = desktop::GeometryOf(launcher);
    // The dark log-in page has nothing white; the engine's warning has.
    const platform::GObjectPtr<GdkPixbuf> panel = ScreenArea(
        at.x + kPanelLeft, at.y + kPanelTop, kPanelWidth, kPanelHeight);
    return panel ? MeasureArea(panel.get(), 0).white : 0;
  };
  desktop::ClickOnScreen(button.x, button.y);
  // The warning is on the screen: the click was handled as the player's.
  EXPECT_TRUE(Eventually(warning_pixels, Gt(1000)))
      << desktop::SaveScreenshot("demo_client_no_form_warning");

  // Both fields are required: the form is sent only if every key reached
  // the field it was typed for.
  desktop::TypeText("Ayla");
  desktop::PressKeys("Tab");
  desktop::TypeText("secret");
  desktop::PressKeys("Return");
  EXPECT_TRUE(run_.WaitForLine("POST /game?windowsize=max"))
      << desktop::SaveScreenshot("demo_client_keys_lost_after_warning");
  const std::string game = WaitForGameWindow(launcher);
  ASSERT_FALSE(game.empty());
  ASSERT_TRUE(CloseGameWindow(game));
  EXPECT_EQ(run_.WaitForExit(), 0);
}

}  // namespace
}  // namespace e2e
