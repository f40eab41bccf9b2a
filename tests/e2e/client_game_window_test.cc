// The game window the hand-off showed, in the built client, as the player
// uses it: the address's window options, F5, F9 and the tray, its own title
// bar and frame, its menu, its full screen, and its close button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "game/game_window_geometry.h"
#include "platform/desktop.h"
#include "tests/e2e/client_driver.h"
#include "tests/e2e/hand_off_fixture.h"
#include "tests/support/desktop/desktop.h"
#include "tests/support/desktop/screen_capture.h"
#include "tests/support/eventually.h"
#include "tests/support/main_loop.h"
#include "tests/support/screen_saver_stand_in.h"

namespace e2e {
namespace {

using test_support::Eventually;
using testing::ElementsAre;
using testing::Eq;

// The page title's place in the game window's title bar, and the title
// bar's colour around it.
constexpr int kPageTitleLeft = 152;
constexpr int kPageTitleWidth = 313 - kPageTitleLeft;
constexpr std::uint32_t kTitleBarColour = 0x800000;

platform::Rect WorkArea() {
  return platform::PrimaryWorkArea().value_or(game::kFallbackWorkArea);
}

// Whether each of a window's edges lies between where it is in `a` and in
// `b`.
MATCHER_P2(Between, a, b, "") {
  const auto within = [](int value, int one, int other) {
    return std::min(one, other) <= value && value <= std::max(one, other);
  };
  return within(arg.x, a.x, b.x) && within(arg.y, a.y, b.y) &&
         within(arg.x + arg.width, a.x + a.width, b.x + b.width) &&
         within(arg.y + arg.height, a.y + a.height, b.y + b.height);
}

// Where the screen shows the game window's close button, from the top right
// corner of the window's place `at`. It stays the same while the window
// moves or resizes, once the window is drawn where it is.
std::optional<desktop::ScreenPoint> CloseButtonFromCorner(
    const desktop::Geometry& at) {
  const std::optional<desktop::ScreenPoint> found =
      FindCaptionButton(at, assets::kGameClose.normal);
  if (!found) {
    return std::nullopt;
  }
  return desktop::ScreenPoint{found->x - (at.x + at.width), found->y - at.y};
}

// A drag of `window` from (x, y) of the screen by (dx, dy), which moves or
// resizes it: the window's place is `done(way)` for the pointer's way that
// counted. The pointer goes one pixel at a time until the window follows,
// then on to the end; it keeps coming back to the end point while the window
// system does not have the window where the pointer's way takes it, as a
// player's hand would, since the window system may not have caught up with
// the pointer yet, and lets go once the window shows there. (sway 1.7 on a
// busy machine: a client that draws a step of a resize after sway has
// stopped waiting for it takes the window back to that step until the
// pointer moves again; and let go before the window shows its last step,
// sway ends the resize with the last size it had sent the client, then
// sends the pointer's: the window jumps back and forth, or stays at the
// earlier size.) Returns the window's place the drag must leave it in (a
// range: see below), or nothing if the window system never took the drag
// over.
//
// An X11 window manager counts the pointer's way from the press. sway counts
// it from where the pointer was when the client's request to start the drag
// reached it, which the test cannot see: it lies between the press and where
// the window was first seen to follow, since sway shows a window's new place
// only once the client has drawn it. sway may also leave the window a pixel
// short of the pointer's way: it keeps the pointer's place in fractions of a
// pixel, and the virtual pointer's places are fractions of the output.
std::optional<std::pair<desktop::Geometry, desktop::Geometry>> Drag(
    const std::string& window,
    int x,
    int y,
    int dx,
    int dy,
    const std::function<desktop::Geometry(int, int)>& done) {
  std::optional<desktop::ScreenPoint> close;
  test_support::RunUntil([&] {
    close = CloseButtonFromCorner(desktop::GeometryOf(window));
    return close.has_value();
  });
  const desktop::Geometry start = desktop::GeometryOf(window);
  const int step_x = (dx > 0) - (dx < 0);
  const int step_y = (dy > 0) - (dy < 0);
  desktop::PressOnScreen(x, y);
  int at_x = x;
  int at_y = y;
  const bool taken = test_support::RunUntil([&] {
    at_x += step_x;
    at_y += step_y;
    desktop::PointAt(at_x, at_y);
    return desktop::GeometryOf(window) != start;
  });
  // Where the pointer was when the window was first seen to follow, less the
  // step that moved it.
  const int seen_x = at_x - step_x;
  const int seen_y = at_y - step_y;
  const int end_x = x + dx;
  const int end_y = y + dy;
  for (int step = 1; step <= 10; ++step) {
    desktop::PointAt(seen_x + (end_x - seen_x) * step / 10,
                     seen_y + (end_y - seen_y) * step / 10);
  }
  const std::pair<desktop::Geometry, desktop::Geometry> range =
      desktop::kDragsFromThePress
          ? std::pair{done(dx, dy), done(dx, dy)}
          : std::pair{done(end_x - seen_x - step_x, end_y - seen_y - step_y),
                      done(dx, dy)};
  const bool followed =
      taken && test_support::RunUntil([&] {
        const desktop::Geometry now = desktop::GeometryOf(window);
        if (!testing::Value(now, Between(range.first, range.second))) {
          desktop::PointAt(end_x - step_x, end_y - step_y);
          desktop::PointAt(end_x, end_y);
          return false;
        }
        // The pointer stays until the window shows there: a move would ask for
        // one more step.
        return CloseButtonFromCorner(now) == close;
      });
  desktop::ReleaseButton();
  if (!followed) {
    ADD_FAILURE()
        << "the window at " << testing::PrintToString(start)
        << (taken ? " was first seen to follow at " + std::to_string(seen_x) +
                        "," + std::to_string(seen_y) + ", but ended at " +
                        testing::PrintToString(desktop::GeometryOf(window)) +
                        ", not drawn there or not between " +
                        testing::PrintToString(range.first) + " and " +
                        testing::PrintToString(range.second)
                  : " never followed the pointer")
        << "; pressed at " << x << "," << y;
    return std::nullopt;
  }
  return range;
}

class ClientGameWindowTest : public HandOffFixture {
 protected:
  testing::AssertionResult WaitPlaced(const std::string& game,
                                      const platform::Rect& bounds) {
    return Eventually([&] { return desktop::GeometryOf(game); },
                      Placed(bounds));
  }

  // F9 hides the game window to `tray`, and a click on its icon there
  // brings it back: the window then (on Wayland a new one), or "".
  std::string HideToTheTrayAndBack(desktop::Tray& tray) {
    desktop::PressKeys("F9");
    EXPECT_TRUE(Eventually([] { return desktop::Windows("^Zerikath$", true); },
                           testing::IsEmpty()));
    platform::GObjectPtr<GdkPixbuf> icon =
        assets::LoadPicture(assets::kGameTrayIcon);
    if (!tray.ClickIcon(icon.get())) {
      ADD_FAILURE() << "no icon in the tray "
                    << desktop::SaveScreenshot("client_game_tray");
      return "";
    }
    return WaitForOneWindow();
  }

  std::optional<Client> client_;
};

// While the game window shows, the screen is kept awake: with no portal on
// the bus the client asks the screen saver, lets go when the window goes to
// the tray, asks again when the tray brings it back, and lets go as it
// ends. Nothing is asked while only the launcher shows: the first request
// is the game window's.
TEST_F(ClientGameWindowTest, ScreenStaysAwakeWhileTheGameWindowShows) {
  test_support::ScreenSaverStandIn screen_saver;
  desktop::Tray tray;
  const std::string launcher =
      ClickLogInPage(client_, WholePageLink(HandOff("")));
  std::string game = WaitForGameWindow(launcher);
  ASSERT_FALSE(game.empty());
  const auto calls = [&] { return screen_saver.Calls(); };
  const std::string inhibit = "Inhibit Zerikath Playing Zerikath ";
  EXPECT_TRUE(Eventually(calls, ElementsAre(inhibit + "1")));

  desktop::Activate(game);
  game = HideToTheTrayAndBack(tray);
  ASSERT_FALSE(game.empty());
  EXPECT_TRUE(Eventually(
      calls, ElementsAre(inhibit + "1", "UnInhibit 1", inhibit + "2"), 20000));

  ASSERT_TRUE(CloseGameWindow(game));
  EXPECT_EQ(client_->WaitForExit(), 0);
  EXPECT_TRUE(Eventually(calls, ElementsAre(inhibit + "1", "UnInhibit 1",
                                            inhibit + "2", "UnInhibit 2")));
}

// A game page in the game colour that tells the server it is there, the
// keys it got (all of them so far, each time), its full screen's changes
// and its viewport's size; it asks for its own full screen when it gets q. Each
// report is numbered, also across loads: two may reach the server in either
// order.
constexpr char kFullScreenGamePage[] = R"(<title>Game</title>
<body style="margin:0;background:#22aa44"><script>
let reports = 0;
const report = (path) => fetch(
    path + '&n=' + (Date.now() * 1000 + ++reports % 1000), {cache: 'no-store'});
const keys = [];
report('/ready?');
addEventListener('keydown', e => {
  if (['Shift', 'Control', 'Alt'].includes(e.key)) return;
  keys.push(e.key);
  report('/keys?list=' + encodeURIComponent(keys.join()));
  if (e.key === 'q') document.documentElement.requestFullscreen();
});
document.addEventListener('fullscreenchange',
    () => report('/fullscreen?in=' + (document.fullscreenElement ? 1 : 0)));
addEventListener('resize',
    () => report(`/viewport?size=${innerWidth}x${innerHeight}`));
</script></body>)";

class ClientFullScreenTest : public ClientGameWindowTest {
 protected:
  ClientFullScreenTest() {
    test_support::PageResponse game;
    game.body = kFullScreenGamePage;
    server_.Route("/game", game);
  }

  // The value of `field` in the page's latest report to `path`, or "".
  std::string Latest(const std::string& path, const char* field) const {
    std::string latest;
    long long latest_number = 0;
    for (const test_support::ServedRequest& report : server_.RequestsTo(path)) {
      const std::optional<std::string> number = report.QueryValue("n");
      const std::optional<std::string> value = report.QueryValue(field);
      if (number && value && std::atoll(number->c_str()) > latest_number) {
        latest_number = std::atoll(number->c_str());
        latest = *value;
      }
    }
    return latest;
  }

  // Waits until the keys the page has got end with `keys`.
  testing::AssertionResult PageGotKeys(const std::string& keys) {
    return Eventually([&] { return Latest("/keys", "list"); },
                      testing::EndsWith(keys), 20000);
  }

  // Waits until the page has said it is in its full screen, or not.
  testing::AssertionResult PageFullScreen(bool in) {
    return Eventually([&] { return Latest("/fullscreen", "in"); },
                      Eq(in ? "1" : "0"), 20000);
  }

  // Presses each of `keys` in turn, and waits until the page got them: the
  // game window still covers the monitor then.
  void ExpectTheKeysOfThePage(const std::vector<std::string>& keys,
                              const std::string& got,
                              const std::string& game) {
    for (const std::string& key : keys) {
      desktop::PressKeys(key);
    }
    EXPECT_TRUE(PageGotKeys(got));
    EXPECT_THAT(desktop::GeometryOf(game), Eq(Monitor()));
  }

  static desktop::Geometry Monitor() {
    GdkRectangle monitor;
    gdk_monitor_get_geometry(
        gdk_display_get_monitor(gdk_display_get_default(), 0), &monitor);
    return {monitor.x, monitor.y, monitor.width, monitor.height};
  }

  // The game window covers the monitor: the page's viewport has its size,
  // and every corner of the screen shows the page.
  void ExpectCoversTheMonitor(const std::string& game) {
    const desktop::Geometry monitor = Monitor();
    EXPECT_TRUE(Eventually([&] { return desktop::GeometryOf(game); },
                           Eq(monitor), 20000));
    EXPECT_TRUE(Eventually([&] { return Latest("/viewport", "size"); },
                           Eq(std::to_string(monitor.width) + "x" +
                              std::to_string(monitor.height))));
    // The pointer, which the Wayland lane's screen shows, out of the way.
    desktop::PointAt(monitor.x + monitor.width / 2,
                     monitor.y + monitor.height / 2);
    const int right = monitor.x + monitor.width - 1;
    const int bottom = monitor.y + monitor.height - 1;
    for (const auto& [x, y] :
         {std::pair{monitor.x, monitor.y}, std::pair{right, monitor.y},
          std::pair{monitor.x, bottom}, std::pair{right, bottom}}) {
      EXPECT_TRUE(Eventually(
          [&] {
            return test_support::ColourName(desktop::ScreenColorAt(x, y));
          },
          Eq(test_support::ColourName(kGameColour))))
          << x << "," << y << " "
          << desktop::SaveScreenshot("client_full_screen");
    }
  }
};

// A game's own full-screen button: the window covers the monitor with the
// page alone, every key but Escape is the page's there, Escape leaves, and
// the window is back as it was. F5 loads the game again from there, which
// ends the page's full screen with its page.
TEST_F(ClientFullScreenTest, ThePagesFullScreen) {
  const std::string game = StartGame(client_, HandOff(""));
  ASSERT_FALSE(game.empty());
  const platform::Rect restored = game::RestoredBounds(WorkArea());
  ASSERT_TRUE(WaitPlaced(game, restored));
  desktop::Activate(game);
  desktop::PressKeys("q");
  ASSERT_TRUE(PageFullScreen(true));
  ExpectCoversTheMonitor(game);
  ExpectTheKeysOfThePage({"shift+f", "f", "z"}, "q,F,f,z", game);

  desktop::PressKeys("Escape");
  EXPECT_TRUE(PageFullScreen(false));
  EXPECT_TRUE(WaitPlaced(game, restored));
  // The keyboard is the page's again.
  desktop::PressKeys("x");
  EXPECT_TRUE(PageGotKeys("q,F,f,z,x"));

  desktop::PressKeys("q");
  ASSERT_TRUE(PageFullScreen(true));
  EXPECT_TRUE(Eventually([&] { return desktop::GeometryOf(game); },
                         Eq(Monitor()), 20000));
  desktop::PressKeys("F5");
  EXPECT_TRUE(Eventually([&] { return server_.RequestsTo("/game").size(); },
                         Eq(2u), 20000));
  EXPECT_TRUE(WaitPlaced(game, restored));

  ASSERT_TRUE(CloseGameWindow(game));
  EXPECT_EQ(client_->WaitForExit(), 0);
}

// F11 covers the monitor the same way without telling the page; Escape and
// F are the page's there. F9 hides the window to the tray from there, the
// tray brings it back covering the monitor, F5 loads the game again, and
// F11 brings the window back as it was.
TEST_F(ClientFullScreenTest, ThePlayersFullScreen) {
  desktop::Tray tray;
  const std::string shown = StartGame(client_, HandOff(""));
  ASSERT_FALSE(shown.empty());
  const platform::Rect restored = game::RestoredBounds(WorkArea());
  ASSERT_TRUE(WaitPlaced(shown, restored));
  desktop::Activate(shown);
  desktop::PressKeys("F11");
  ExpectCoversTheMonitor(shown);
  ExpectTheKeysOfThePage({"Escape", "shift+f", "z"}, "Escape,F,z", shown);

  const std::string game = HideToTheTrayAndBack(tray);
  ASSERT_FALSE(game.empty());
  EXPECT_TRUE(Eventually([&] { return desktop::GeometryOf(game); },
                         Eq(Monitor()), 20000));
  desktop::Activate(game);
  desktop::PressKeys("F5");
  // Loaded again, and ready for keys.
  EXPECT_TRUE(Eventually([&] { return server_.RequestsTo("/ready").size(); },
                         Eq(2u), 20000));
  EXPECT_THAT(desktop::GeometryOf(game), Eq(Monitor()));

  desktop::PressKeys("F11");
  EXPECT_TRUE(WaitPlaced(game, restored));
  desktop::PressKeys("x");
  EXPECT_TRUE(PageGotKeys("x"));
  // The page never heard of the full screen.
  EXPECT_TRUE(server_.RequestsTo("/fullscreen").empty());

  ASSERT_TRUE(CloseGameWindow(game));
  EXPECT_EQ(client_->WaitForExit(), 0);
}

TEST_F(ClientGameWindowTest, CaptionButtonsAndDoubleClickToggleTheLayout) {
  const std::string game = StartGame(client_, HandOff(""));
  ASSERT_FALSE(game.empty());
  const platform::Rect restored = game::RestoredBounds(WorkArea());
  const platform::Rect maximised = game::MaximisedBounds(WorkArea());
  EXPECT_TRUE(WaitPlaced(game, restored));

  ASSERT_TRUE(ClickCaptionButton(game, assets::kGameMaximise.normal));
  EXPECT_TRUE(WaitPlaced(game, maximised));
  ASSERT_TRUE(ClickCaptionButton(game, assets::kGameRestore.normal));
  EXPECT_TRUE(WaitPlaced(game, restored));

  // The title bar's free stretch, right of the page title.
  const auto title_bar = [&] {
    const desktop::Geometry at = desktop::GeometryOf(game);
    return std::pair{at.x + at.width / 2, at.y + game::kTitleBarHeight / 2};
  };
  auto [x, y] = title_bar();
  desktop::DoubleClickOnScreen(x, y);
  EXPECT_TRUE(WaitPlaced(game, maximised));
  std::tie(x, y) = title_bar();
  desktop::DoubleClickOnScreen(x, y);
  EXPECT_TRUE(WaitPlaced(game, restored));

  ASSERT_TRUE(CloseGameWindow(game));
  EXPECT_EQ(client_->WaitForExit(), 0);
}

// The restored window moves by its title bar, through the window system as
// any window does.
TEST_F(ClientGameWindowTest, TitleBarMovesTheWindow) {
  const std::string game = StartGame(client_, HandOff(""));
  ASSERT_FALSE(game.empty());
  ASSERT_TRUE(WaitPlaced(game, game::RestoredBounds(WorkArea())));
  const desktop::Geometry start = desktop::GeometryOf(game);

  const auto moved = [&](int dx, int dy) {
    return desktop::Geometry{start.x + dx, start.y + dy, start.width,
                             start.height};
  };
  const auto moved_to =
      Drag(game, start.x + start.width / 2, start.y + 10, 100, 60, moved);
  ASSERT_TRUE(moved_to) << testing::PrintToString(desktop::GeometryOf(game));
  EXPECT_TRUE(Eventually([&] { return desktop::GeometryOf(game); },
                         Between(moved_to->first, moved_to->second)));

  ASSERT_TRUE(CloseGameWindow(game));
  EXPECT_EQ(client_->WaitForExit(), 0);
}

// The restored window resizes by its frame, through the window system.
TEST_F(ClientGameWindowTest, FrameResizesTheWindow) {
  const std::string game = StartGame(client_, HandOff(""));
  ASSERT_FALSE(game.empty());
  ASSERT_TRUE(WaitPlaced(game, game::RestoredBounds(WorkArea())));
  const desktop::Geometry before = desktop::GeometryOf(game);
  const auto resized = [&](int dx, int dy) {
    return desktop::Geometry{before.x, before.y, before.width + dx,
                             before.height + dy};
  };
  const auto resized_to =
      Drag(game, before.x + before.width - 1, before.y + before.height - 1,
           -200, -100, resized);
  ASSERT_TRUE(resized_to) << testing::PrintToString(desktop::GeometryOf(game));
  EXPECT_TRUE(Eventually([&] { return desktop::GeometryOf(game); },
                         Between(resized_to->first, resized_to->second)));
  // Drawn at its new size: the page's colour where its middle now is.
  EXPECT_TRUE(ShowsGamePageColour(game, kGameColour));

  ASSERT_TRUE(CloseGameWindow(game));
  EXPECT_EQ(client_->WaitForExit(), 0);
}

// The menu button opens the game's menu beside it, where the player finds
// its first item, the refresh.
TEST_F(ClientGameWindowTest, MenuOpensBesideItsButton) {
  const std::string game = StartGame(client_, HandOff(""));
  ASSERT_FALSE(game.empty());
  ASSERT_TRUE(WaitForRequest("/game"));
  // 150 pixels left of the minimise button and 20 below its top. The button
  // is found before the menu opens, with the pointer away from it: the menu,
  // and on Wayland its shadow, may then cover part of it.
  const desktop::Geometry place = desktop::GeometryOf(game);
  desktop::PointAt(place.x + place.width / 2, place.y + place.height / 2);
  platform::GObjectPtr<GdkPixbuf> minimise =
      assets::LoadPicture(assets::kGameMinimise.normal);
  std::optional<desktop::ScreenPoint> button;
  ASSERT_TRUE(test_support::RunUntil([&] {
    button = FindCaptionButton(desktop::GeometryOf(game),
                               assets::kGameMinimise.normal);
    return button.has_value();
  }));
  ASSERT_TRUE(ClickCaptionButton(game, assets::kGameMenu.normal));
  const int left = button->x - gdk_pixbuf_get_width(minimise.get()) / 2;
  const int top = button->y - gdk_pixbuf_get_height(minimise.get()) / 2;
  const int item_x = left - 150 + 40;
  const int item_y = top + 20 + 12;
  // Clicked once the menu covers the page there.
  EXPECT_TRUE(Eventually(
      [&] {
        return test_support::ColourName(desktop::ScreenColorAt(item_x, item_y));
      },
      testing::Ne(test_support::ColourName(kGameColour))));
  // The pointer slides onto the item, as a player's does: a GTK menu takes a
  // release within half a second of its opening for the end of the click
  // that opened it, unless the pointer has moved within an item since. A
  // jump of the pointer onto the item is an entry into the menu's window,
  // not such a move (on Wayland always; on X11 the grab makes it one).
  desktop::PointAt(item_x - 10, item_y);
  desktop::ClickOnScreen(item_x, item_y);
  EXPECT_TRUE(Eventually([&] { return server_.RequestsTo("/game").size(); },
                         Eq(2u), 20000));

  ASSERT_TRUE(CloseGameWindow(game));
  EXPECT_EQ(client_->WaitForExit(), 0);
}

// The address's window options, F5, F9 and the tray.
TEST_F(ClientGameWindowTest, OptionsHotKeysTrayAndExit) {
  desktop::Tray tray;
  const std::string launcher = ClickLogInPage(
      client_, WholePageLink(HandOff("?windowsize=max&titlemode=hide")));
  std::string game = WaitForGameWindow(launcher);
  ASSERT_FALSE(game.empty());

  // Maximised in the window's own layout: the whole work area; where the
  // compositor will not maximise it, restored.
  EXPECT_TRUE(Eventually(
      [&] { return desktop::GeometryOf(game); },
      Placed(desktop::kMaximisesOnRequest ? game::MaximisedBounds(WorkArea())
                                          : game::RestoredBounds(WorkArea()))));
  // Drawn at that size: the page's colour where the page's middle now is.
  ASSERT_TRUE(ShowsGamePageColour(game, kGameColour));
  // No page title beside the logo: the title bar's colour only. The title
  // is hidden in the same turn as the window is shown, before its first
  // frame, so the frame just seen tells.
  const desktop::Geometry at = desktop::GeometryOf(game);
  platform::GObjectPtr<GdkPixbuf> title = desktop::ScreenArea(
      at.x + game::kFrameWidth + kPageTitleLeft, at.y + game::kFrameWidth,
      kPageTitleWidth, game::kTitleBarHeight);
  ASSERT_TRUE(title);
  const test_support::AreaColours title_colours =
      test_support::MeasureArea(title.get(), kTitleBarColour);
  EXPECT_EQ(title_colours.background, title_colours.pixels)
      << testing::PrintToString(title_colours);
  desktop::SaveScreenshot("client_game_maximised");

  // F5 loads the game again.
  desktop::Activate(game);
  desktop::PressKeys("F5");
  EXPECT_TRUE(Eventually([&] { return server_.RequestsTo("/game").size(); },
                         Eq(2u), 20000));

  // F9 hides the window to the tray; the tray icon brings it back, as it
  // was.
  const desktop::Geometry shown_at = desktop::GeometryOf(game);
  game = HideToTheTrayAndBack(tray);
  ASSERT_FALSE(game.empty());
  EXPECT_TRUE(
      Eventually([&] { return desktop::GeometryOf(game); }, Eq(shown_at)));
  // The launcher stays hidden: had the click shown it too, the window
  // manager would have taken that request before the one to activate the
  // game window.
  desktop::Activate(game);
  EXPECT_FALSE(desktop::IsVisible(launcher));

  ASSERT_TRUE(CloseGameWindow(game));
  EXPECT_EQ(client_->WaitForExit(), 0);
}

}  // namespace
}  // namespace e2e
