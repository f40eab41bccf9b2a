// What the player gets on sway where it does not do what an X11 desktop
// does: the game window maximised by the compositor, no minimising, the
// tray's menu drawn by the panel, and the game's pace while hidden there.
#include <gtest/gtest.h>
#include <libdbusmenu-glib/dbusmenu-glib.h>

#include <optional>
#include <string>

#include "assets/assets.h"
#include "game/game_window_geometry.h"
#include "platform/desktop.h"
#include "tests/e2e/client_driver.h"
#include "tests/e2e/hand_off_fixture.h"
#include "tests/support/desktop/desktop.h"
#include "tests/support/desktop/screen_capture.h"
#include "tests/support/eventually.h"
#include "tests/support/main_loop.h"
#include "tests/support/paced_game.h"
#include "tests/support/status_notifier_watcher.h"
#include "tests/support/wayland/sway_json.h"
#include "tests/support/wayland/sway_tree.h"

namespace e2e {
namespace {

using test_support::Eventually;
using test_support::SwayCommand;
using testing::Eq;
using testing::Gt;
using testing::IsEmpty;

using ClientOnSwayTest = HandOffFixture;

// Whether the game window's title bar shows the caption button `picture`.
bool ShowsButton(const std::string& game, const char* picture) {
  platform::GObjectPtr<GdkPixbuf> button = assets::LoadPicture(picture);
  const desktop::Geometry at = desktop::GeometryOf(game);
  return desktop::FindPictureOnScreen(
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
  ASSERT_TRUE(
      Eventually([&] { return desktop::GeometryOf(game); }, Placed(restored)));

  // Asked to maximise it, sway leaves it be; the layout stays restored. F5
  // after the click proves the click was handled.
  ASSERT_TRUE(ClickCaptionButton(game, assets::kGameMaximise.normal));
  desktop::Activate(game);
  desktop::PressKeys("F5");
  ASSERT_TRUE(Eventually([&] { return server_.RequestsTo("/game").size(); },
                         Eq(2u), 20000));
  EXPECT_THAT(desktop::GeometryOf(game), Placed(restored));
  // The button may still show its hover picture for a moment.
  EXPECT_TRUE(Eventually(
      [&] { return ShowsButton(game, assets::kGameMaximise.normal); },
      Eq(true)))
      << desktop::SaveScreenshot("client_game_asked_to_maximise");

  // Tiled, it fills sway's tile, and the layout is the maximised one.
  ASSERT_TRUE(SwayCommand("[con_id=" + game + "] floating disable"));
  EXPECT_TRUE(Eventually(
      [&] { return desktop::GeometryOf(game); },
      testing::AllOf(
          testing::Field(&desktop::Geometry::width, Gt(restored.width)),
          testing::Field(&desktop::Geometry::height, Gt(restored.height)))));
  EXPECT_TRUE(Eventually(
      [&] { return ShowsButton(game, assets::kGameRestore.normal); }, Eq(true)))
      << desktop::SaveScreenshot("client_game_tiled");

  // Floating again, it has its size back, and the restored layout.
  ASSERT_TRUE(SwayCommand("[con_id=" + game + "] floating enable"));
  EXPECT_TRUE(
      Eventually([&] { return desktop::GeometryOf(game); }, Placed(restored)));
  EXPECT_TRUE(Eventually(
      [&] { return ShowsButton(game, assets::kGameMaximise.normal); },
      Eq(true)));

  ASSERT_TRUE(CloseGameWindow(game));
  EXPECT_EQ(client->WaitForExit(), 0);
}

// The compositor's full screen is no layout of the window's: the window
// comes back from it in the layout it had, tiled (maximised) or floating
// (restored).
TEST_F(ClientOnSwayTest, FullScreenKeepsTheLayout) {
  std::optional<Client> client;
  const std::string game = StartGame(client, HandOff(""));
  ASSERT_FALSE(game.empty());
  const platform::Rect restored = game::RestoredBounds(
      platform::PrimaryWorkArea().value_or(game::kFallbackWorkArea));
  ASSERT_TRUE(SwayCommand("[con_id=" + game + "] floating disable"));
  ASSERT_TRUE(
      Eventually([&] { return ShowsButton(game, assets::kGameRestore.normal); },
                 Eq(true)));
  const desktop::Geometry tiled = desktop::GeometryOf(game);
  for (const bool tile : {true, false}) {
    SCOPED_TRACE(tile ? "tiled" : "floating");
    if (!tile) {
      ASSERT_TRUE(SwayCommand("[con_id=" + game + "] floating enable"));
      ASSERT_TRUE(Eventually([&] { return desktop::GeometryOf(game); },
                             Placed(restored)));
    }
    const desktop::Geometry before = desktop::GeometryOf(game);
    desktop::Activate(game);
    desktop::PressKeys("F11");
    // As the player sees it: the monitor's size, and no title bar.
    ASSERT_TRUE(
        Eventually([&] { return desktop::GeometryOf(game).width; }, Eq(1920)));
    ASSERT_TRUE(
        Eventually([&] { return ShowsButton(game, assets::kGameClose.normal); },
                   Eq(false)));
    desktop::PressKeys("F11");
    EXPECT_TRUE(Eventually([&] { return desktop::GeometryOf(game); },
                           tile ? Eq(tiled) : Placed(restored)));
    EXPECT_TRUE(Eventually(
        [&] {
          return ShowsButton(game, tile ? assets::kGameRestore.normal
                                        : assets::kGameMaximise.normal);
        },
        Eq(true)))
        << testing::PrintToString(before) << " "
        << desktop::SaveScreenshot("client_full_screen_layout");
  }

  ASSERT_TRUE(CloseGameWindow(game));
  EXPECT_EQ(client->WaitForExit(), 0);
}

// Hidden to the tray, the game is told it is hidden and keeps its pace: its
// 100 ms timer runs at least 8 times a second. (sway has no minimising.)
TEST_F(ClientOnSwayTest, HiddenGameKeepsItsPace) {
  test_support::PageResponse page;
  page.body = std::string(
                  "<title>Game</title>"
                  "<body style='margin:0;background:#22aa44'>") +
              test_support::kPacedGameScript;
  server_.Route("/game", page);
  desktop::Tray tray;
  std::optional<Client> client;
  const std::string game = StartGame(client, HandOff(""));
  ASSERT_FALSE(game.empty());
  desktop::Activate(game);
  server_.ClearRequests();
  desktop::PressKeys("F9");
  const auto report = [&](const char* state) {
    return test_support::VisibilityReport(server_.RequestsTo("/visibility"),
                                          state);
  };
  ASSERT_TRUE(
      test_support::RunUntil([&] { return report("hidden").has_value(); }));
  // 2 s at the page's pace; far longer than a check waits at a throttled
  // page's, once a second.
  const size_t before = server_.RequestsTo("/tick").size();
  EXPECT_TRUE(test_support::RunUntil(
      [&] { return server_.RequestsTo("/tick").size() >= before + 20; }));
  platform::GObjectPtr<GdkPixbuf> icon =
      assets::LoadPicture(assets::kGameTrayIcon);
  ASSERT_TRUE(tray.ClickIcon(icon.get()));
  ASSERT_TRUE(
      test_support::RunUntil([&] { return report("visible").has_value(); }));
  EXPECT_GE(test_support::TicksPerSecond(*report("visible")), 8)
      << report("visible")->query;

  const std::string shown = WaitForOneWindow();
  ASSERT_TRUE(CloseGameWindow(shown));
  EXPECT_EQ(client->WaitForExit(), 0);
}

// Without a tray, F9 asks the compositor to minimise the window, which sway
// ignores: the window stays, and the game goes on in it.
TEST_F(ClientOnSwayTest, HideWithoutATrayLeavesTheWindow) {
  std::optional<Client> client;
  const std::string game = StartGame(client, HandOff(""));
  ASSERT_FALSE(game.empty());
  desktop::Activate(game);
  desktop::PressKeys("F9");
  // F5 after F9: once the game is asked for again, F9 has been handled.
  desktop::PressKeys("F5");
  ASSERT_TRUE(Eventually([&] { return server_.RequestsTo("/game").size(); },
                         Eq(2u), 20000));
  EXPECT_TRUE(desktop::IsVisible(game));
  EXPECT_TRUE(ShowsGamePageColour(game, kGameColour));

  ASSERT_TRUE(CloseGameWindow(game));
  EXPECT_EQ(client->WaitForExit(), 0);
}

// Chooses the item captioned `caption` in the menu the tray's one icon
// exports, as the panel does when the player picks it there; whether it
// could.
bool ChooseInTrayMenu(test_support::StatusNotifierWatcher& panel,
                      const std::string& caption) {
  if (!test_support::RunUntil([&] { return panel.Items().size() == 1; })) {
    return false;
  }
  const std::string item = panel.Items()[0];
  g_autoptr(GVariant) path = panel.ItemProperty(item, "Menu");
  if (!path) {
    return false;
  }
  platform::GObjectPtr<DbusmenuClient> menu(
      dbusmenu_client_new(item.c_str(), g_variant_get_string(path, nullptr)));
  DbusmenuMenuitem* chosen = nullptr;
  test_support::RunUntil([&] {
    DbusmenuMenuitem* root = dbusmenu_client_get_root(menu.get());
    for (GList* child = root ? dbusmenu_menuitem_get_children(root) : nullptr;
         child; child = child->next) {
      auto* entry = static_cast<DbusmenuMenuitem*>(child->data);
      const char* label =
          dbusmenu_menuitem_property_get(entry, DBUSMENU_MENUITEM_PROP_LABEL);
      if (label && caption == label) {
        chosen = entry;
      }
    }
    return chosen != nullptr;
  });
  if (!chosen) {
    return false;
  }
  dbusmenu_menuitem_handle_event(chosen, DBUSMENU_MENUITEM_EVENT_ACTIVATED,
                                 g_variant_new_int32(0), 0);
  return true;
}

// On Wayland the client cannot put a pop-up of its own over the panel: the
// panel draws the menu the tray icon exports. Its "open" shows the hidden
// window again; its "exit" ends the client.
TEST_F(ClientOnSwayTest, TrayMenuOpensTheWindowAndExits) {
  test_support::StatusNotifierWatcher panel;
  std::optional<Client> client;
  const std::string game = StartGame(client, HandOff(""));
  ASSERT_FALSE(game.empty());
  const auto hide = [] {
    desktop::PressKeys("F9");
    return Eventually([] { return desktop::Windows("^Zerikath$", true); },
                      IsEmpty());
  };
  desktop::Activate(game);
  ASSERT_TRUE(hide());

  ASSERT_TRUE(ChooseInTrayMenu(panel, "打开"));
  const std::string shown = WaitForOneWindow();
  ASSERT_FALSE(shown.empty());
  EXPECT_TRUE(ShowsGamePageColour(shown, kGameColour));

  desktop::Activate(shown);
  ASSERT_TRUE(hide());
  ASSERT_TRUE(ChooseInTrayMenu(panel, "退出"));
  EXPECT_EQ(client->WaitForExit(), 0);
}

}  // namespace
}  // namespace e2e
