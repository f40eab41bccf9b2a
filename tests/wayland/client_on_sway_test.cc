// What the player gets on sway where it does not do what an X11 desktop
// does: the game window maximised by the compositor, and no minimising.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "assets/assets.h"
#include "game/game_window_geometry.h"
#include "platform/desktop.h"
#include "tests/e2e/client_driver.h"
#include "tests/e2e/desktop.h"
#include "tests/e2e/hand_off_fixture.h"
#include "tests/support/eventually.h"
#include "tests/support/screen_capture.h"
#include "tests/support/wayland/sway_json.h"
#include "tests/support/wayland/sway_tree.h"

namespace e2e {
namespace {

using test_support::Eventually;
using test_support::SwayCommand;
using testing::Eq;
using testing::Gt;

using ClientOnSwayTest = HandOffFixture;

// Whether the game window's title bar shows the caption button `picture`.
bool ShowsButton(const std::string& game, const char* picture) {
  platform::GObjectPtr<GdkPixbuf> button = assets::LoadPicture(picture);
  const Geometry at = GeometryOf(game);
  return test_support::FindPictureOnScreen(
             button.get(), {at.x, at.y, at.width, game::kTitleBarHeight * 2})
      .has_value();
}

// The compositor maximises the game window and places it, and the window's
// own layout follows what it reports. sway leaves a floating window as it is
// when the window asks to be maximised, and reports a tiled one maximised:
// the player gets the maximised layout by tiling it.
TEST_F(ClientOnSwayTest, LayoutFollowsTheCompositor) {
  std::optional<Client> client;
  const std::string game = StartGame(client, HandOff(""));
  ASSERT_FALSE(game.empty());
  const platform::Rect work_area =
      platform::PrimaryWorkArea().value_or(game::kFallbackWorkArea);
  const platform::Rect restored = game::RestoredBounds(work_area);
  ASSERT_TRUE(Eventually([&] { return GeometryOf(game); }, Placed(restored)));

  // Asked to maximise it, sway leaves it be; the layout stays restored. F5
  // after the click proves the click was handled.
  ASSERT_TRUE(ClickCaptionButton(game, assets::kGameMaximise.normal));
  Activate(game);
  PressKeys("F5");
  ASSERT_TRUE(Eventually([&] { return server_.RequestsTo("/game").size(); },
                         Eq(2u), 20000));
  EXPECT_THAT(GeometryOf(game), Placed(restored));
  // The button may still show its hover picture for a moment.
  EXPECT_TRUE(Eventually(
      [&] { return ShowsButton(game, assets::kGameMaximise.normal); },
      Eq(true)))
      << test_support::SaveScreenshot("client_game_asked_to_maximise");

  // Tiled, it fills sway's tile, and the layout is the maximised one.
  ASSERT_TRUE(SwayCommand("[con_id=" + game + "] floating disable"));
  EXPECT_TRUE(Eventually(
      [&] { return GeometryOf(game); },
      testing::AllOf(testing::Field(&Geometry::width, Gt(restored.width)),
                     testing::Field(&Geometry::height, Gt(restored.height)))));
  EXPECT_TRUE(Eventually(
      [&] { return ShowsButton(game, assets::kGameRestore.normal); }, Eq(true)))
      << test_support::SaveScreenshot("client_game_tiled");

  // Floating again, it has its size back, and the restored layout.
  ASSERT_TRUE(SwayCommand("[con_id=" + game + "] floating enable"));
  EXPECT_TRUE(Eventually([&] { return GeometryOf(game); }, Placed(restored)));
  EXPECT_TRUE(Eventually(
      [&] { return ShowsButton(game, assets::kGameMaximise.normal); },
      Eq(true)));

  ASSERT_TRUE(CloseGameWindow(game));
  EXPECT_EQ(client->WaitForExit(), 0);
}

// Without a tray, F9 asks the compositor to minimise the window, which sway
// ignores: the window stays, and the game goes on in it.
TEST_F(ClientOnSwayTest, HideWithoutATrayLeavesTheWindow) {
  std::optional<Client> client;
  const std::string game = StartGame(client, HandOff(""));
  ASSERT_FALSE(game.empty());
  Activate(game);
  PressKeys("F9");
  // F5 after F9: once the game is asked for again, F9 has been handled.
  PressKeys("F5");
  ASSERT_TRUE(Eventually([&] { return server_.RequestsTo("/game").size(); },
                         Eq(2u), 20000));
  EXPECT_TRUE(IsVisible(game));
  EXPECT_TRUE(ShowsGamePageColour(game, kGameColour));

  ASSERT_TRUE(CloseGameWindow(game));
  EXPECT_EQ(client->WaitForExit(), 0);
}

}  // namespace
}  // namespace e2e
