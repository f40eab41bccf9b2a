// The game window's full screen for real, on an X screen with a window
// manager and a tray: the page's own (the Fullscreen API), the player's (F11
// and the game menu), what each shows and which keys the page gets in it,
// and the window as it was afterwards.
#include <gtest/gtest.h>

#include <string>

#include "game/GameForm.h"
#include "game/game_window_geometry.h"
#include "tests/support/rect_printer.h"
#include "tests/ui/game_play_fixture.h"

namespace game_test {
namespace {

using testing::Eq;

// A game page in kPageColor that records the keys it gets, asks for its own
// full screen when it gets q (a key press lets a page do that), and notes
// how each request ended and each change of its full screen. It has a text
// field for a chat, off screen.
constexpr char kFullScreenGame[] = R"(<!DOCTYPE html>
<html><head><title>Game %d</title></head>
<body style="margin:0;background:#123456">
<input id="chat" style="position:absolute;left:-1000px">
<script>
window.keys = [];
// The changes of the full screen may come before or after the request's
// outcome.
window.outcome = '';
window.changes = [];
addEventListener('keydown', e => {
  if (['Control', 'Shift', 'Alt'].includes(e.key)) return;
  keys.push(e.key);
  if (e.key === 'q') {
    document.documentElement.requestFullscreen().then(
        () => outcome = 'granted', () => outcome = 'refused');
  }
});
document.addEventListener('fullscreenchange',
    () => changes.push(document.fullscreenElement ? 'in' : 'out'));
</script></body></html>)";

// A game page whose game is a frame from another site (another origin), as
// on a game portal: the frame goes full screen on q, and tells the page the
// keys it got (and that it is there, and was clicked).
constexpr char kFramedGame[] = R"(<!DOCTYPE html>
<html><head><title>Game %d</title></head>
<body style="margin:0">
<iframe src="%s" allowfullscreen
        style="border:0;width:100vw;height:100vh;display:block"></iframe>
<script>
addEventListener('message', e => { window.frameKeys = e.data; });
</script></body></html>)";
constexpr char kFrame[] = R"(<!DOCTYPE html>
<body style="margin:0;background:#123456"><script>
const keys = [];
parent.postMessage('', '*');
addEventListener('mousedown', () => parent.postMessage('clicked', '*'));
addEventListener('keydown', e => {
  if (['Control', 'Shift', 'Alt'].includes(e.key)) return;
  keys.push(e.key);
  parent.postMessage(keys.join(), '*');
  if (e.key === 'q') document.documentElement.requestFullscreen();
});
</script></body>)";

class GameFullScreenTest : public GameTrayTest {
 protected:
  GameFullScreenTest() {
    server_.Route("/game", [this](const test_support::ServedRequest&) {
      test_support::PageResponse page;
      page.body = Numbered(kFullScreenGame, GameRequests());
      return page;
    });
  }

  // How the page's last request for its full screen ended, and the changes
  // of its full screen since: "granted in,out".
  std::string FullScreenLog() const {
    return Page("[outcome, changes.join()].join(' ').trim()");
  }

  static Rect Monitor() {
    GdkWindow* root = gdk_get_default_root_window();
    return {0, 0, gdk_window_get_width(root), gdk_window_get_height(root)};
  }

  // The window covers the monitor with the page alone: no title bar, no
  // frame, the page's viewport the monitor's size and its colour in every
  // corner of the screen.
  void ExpectCoversTheMonitor() {
    const Rect monitor = Monitor();
    EXPECT_TRUE(WaitOnScreen(monitor));
    EXPECT_TRUE(Eventually([&] { return ScreenRect(View()); }, Eq(monitor)));
    EXPECT_FALSE(gtk_widget_get_mapped(form_->Panel1.widget()));
    EXPECT_TRUE(
        Eventually([&] { return Page("innerWidth + 'x' + innerHeight"); },
                   Eq(std::to_string(monitor.width) + "x" +
                      std::to_string(monitor.height))));
    const int right = monitor.width - 1;
    const int bottom = monitor.height - 1;
    for (const ScreenPoint& corner :
         {ScreenPoint{0, 0}, ScreenPoint{right, 0}, ScreenPoint{0, bottom},
          ScreenPoint{right, bottom}}) {
      EXPECT_TRUE(desktop::WaitForScreenColor(corner.x, corner.y, kPageColor))
          << corner.x << "," << corner.y << " "
          << desktop::SaveScreenshot("game_full_screen");
    }
  }

  // F and f reach the page in full screen, which stays; the marker key z
  // after them proves they were handled.
  void ExpectFReachesThePage(const std::string& keys_before) {
    Xdotool("key F f z");
    EXPECT_TRUE(Eventually([&] { return Keys(); }, Eq(keys_before + "F,f,z")));
    EXPECT_TRUE(WaitOnScreen(Monitor()));
  }

  // The window is back at `before`, in the layout it had, with its title
  // bar, the page in its panel and the keyboard on the page.
  void ExpectBackAsBefore(const Rect& before, bool maximised) {
    EXPECT_TRUE(WaitOnScreen(before));
    EXPECT_TRUE(RunUntil(
        [&] { return gtk_widget_get_mapped(form_->Panel1.widget()); }));
    EXPECT_EQ(form_->IsMaximized, maximised);
    EXPECT_TRUE(maximised ? ShowsRestoreButton() : ShowsMaximiseButton());
    EXPECT_TRUE(Eventually([&] { return ScreenRect(View()); },
                           Eq(ScreenRect(form_->Panel2.widget()))));
    EXPECT_TRUE(
        Eventually([&] { return Page("innerWidth + 'x' + innerHeight"); },
                   Eq(std::to_string(form_->Panel2.Width()) + "x" +
                      std::to_string(form_->Panel2.Height()))));
    Page("keys.length = 0");
    Xdotool("key z");
    EXPECT_TRUE(Eventually([&] { return Keys(); }, Eq("z")));
    Page("keys.length = 0");
  }

  // The page asks for its full screen on q, and has it.
  void PageGoesFullScreen() {
    Page("keys.length = 0; outcome = ''; changes.length = 0");
    Xdotool("key q");
    ASSERT_TRUE(Eventually([&] { return FullScreenLog(); }, Eq("granted in")));
    EXPECT_EQ(Page("String(document.fullscreenElement === "
                   "document.documentElement)"),
              "true");
  }

  // Lays the window out maximised or restored; where it then is.
  Rect InLayout(bool maximised) {
    form_->SetWindowMode(maximised ? game::kMaximiseWindow
                                   : game::kRestoreWindow);
    const Rect layout = maximised ? game::MaximisedBounds(work_area_)
                                  : game::RestoredBounds(work_area_);
    EXPECT_TRUE(WaitOnScreen(layout));
    return layout;
  }
};

// The page's own full screen covers the monitor, keeps every key but Escape
// for the page, and Escape brings the window back as it was, in either
// layout; so does the page's own leave.
TEST_F(GameFullScreenTest, PagesFullScreenCoversTheMonitorUntilEscape) {
  StartGame();
  for (const bool maximised : {false, true}) {
    SCOPED_TRACE(maximised ? "maximised" : "restored");
    const Rect before = InLayout(maximised);
    PageGoesFullScreen();
    ExpectCoversTheMonitor();
    ExpectFReachesThePage("q,");
    Xdotool("key Escape");
    EXPECT_TRUE(
        Eventually([&] { return FullScreenLog(); }, Eq("granted in,out")));
    ExpectBackAsBefore(before, maximised);

    PageGoesFullScreen();
    EXPECT_TRUE(WaitOnScreen(Monitor()));
    Page("document.exitFullscreen()");
    EXPECT_TRUE(
        Eventually([&] { return FullScreenLog(); }, Eq("granted in,out")));
    ExpectBackAsBefore(before, maximised);
  }
  // The page was not loaded again on the way.
  EXPECT_EQ(GameRequests(), 1u);
}

// In the page's full screen a letter typed into a text field appears, F's
// among them.
TEST_F(GameFullScreenTest, TextFieldsTakeFInFullScreen) {
  StartGame();
  PageGoesFullScreen();
  EXPECT_TRUE(WaitOnScreen(Monitor()));
  Page("chat.focus()");
  Xdotool("key f F g");
  EXPECT_TRUE(Eventually([&] { return Page("chat.value"); }, Eq("fFg")));
  EXPECT_TRUE(WaitOnScreen(Monitor()));
}

// A game in a frame of another site gets F in its full screen too.
TEST_F(GameFullScreenTest, AFramedGameGetsFInFullScreen) {
  // The same server under another name is another site.
  const std::string frame =
      "http://localhost:" + std::to_string(server_.port()) + "/frame";
  server_.Page("/frame", kFrame);
  server_.Route("/game", [&](const test_support::ServedRequest&) {
    std::string page = Numbered(kFramedGame, GameRequests());
    page.replace(page.find("%s"), 2, frame);
    return test_support::PageResponse{200, "text/html", page, {}};
  });
  StartGame();
  const auto frame_keys = [&] { return Page("String(window.frameKeys)"); };
  // Once the frame is there, a click gives it the keyboard.
  ASSERT_TRUE(Eventually(frame_keys, Eq("")));
  const Rect page = ScreenRect(View());
  ClickAt({page.left + page.width / 2, page.top + page.height / 2});
  ASSERT_TRUE(Eventually(frame_keys, Eq("clicked")));
  Xdotool("key q");
  EXPECT_TRUE(WaitOnScreen(Monitor()));
  Xdotool("key F f z");
  EXPECT_TRUE(Eventually(frame_keys, Eq("q,F,f,z")));
  EXPECT_TRUE(WaitOnScreen(Monitor()));
}

// F11, and the game menu's "全屏" shown with it, cover the monitor without
// the page being told; Escape and F are the page's there, and F11 brings
// the window back.
TEST_F(GameFullScreenTest, F11CoversTheMonitorWithoutThePage) {
  StartGame();
  for (const bool maximised : {false, true}) {
    SCOPED_TRACE(maximised ? "maximised" : "restored");
    const Rect before = InLayout(maximised);
    if (maximised) {
      Xdotool("key F11");
    } else {
      OpenGameMenu();
      EXPECT_EQ(ItemsShown(form_->PopupMenu1),
                (std::vector<std::string>{"刷新 F5", "隐藏/显示 F9", "全屏 F11",
                                          "静音", "截图 F12"}));
      Choose(form_->PopupMenu1, form_->N8);
    }
    ExpectCoversTheMonitor();
    Xdotool("key Escape");
    ExpectFReachesThePage("Escape,");
    EXPECT_EQ(Page("String(document.fullscreenElement)"), "null");
    EXPECT_EQ(FullScreenLog(), "");
    Xdotool("key F11");
    ExpectBackAsBefore(before, maximised);
  }
}

// F11 during the page's full screen leaves both; the next F11 is the
// player's alone.
TEST_F(GameFullScreenTest, F11LeavesThePagesFullScreenToo) {
  StartGame();
  const Rect before = OnScreen();
  PageGoesFullScreen();
  EXPECT_TRUE(WaitOnScreen(Monitor()));
  Xdotool("key F11");
  EXPECT_TRUE(
      Eventually([&] { return FullScreenLog(); }, Eq("granted in,out")));
  ExpectBackAsBefore(before, false);
  Xdotool("key F11");
  EXPECT_TRUE(WaitOnScreen(Monitor()));
  EXPECT_EQ(Page("String(document.fullscreenElement)"), "null");
}

// In either full screen F5 loads the game again, and F9 hides the window to
// the tray, whose icon brings it back covering the monitor.
TEST_F(GameFullScreenTest, F5AndF9WorkInFullScreen) {
  StartGame();
  Xdotool("key F11");
  EXPECT_TRUE(WaitOnScreen(Monitor()));
  Xdotool("key F5");
  ASSERT_TRUE(WaitForLoad(2));
  EXPECT_TRUE(WaitOnScreen(Monitor()));
  ClickAt(HideWithF9());
  EXPECT_TRUE(RunUntil([this] { return Shown(); }));
  ExpectCoversTheMonitor();
  Xdotool("key F11");
  EXPECT_TRUE(WaitOnScreen(game::RestoredBounds(work_area_)));

  // The page's full screen ends with its page.
  PageGoesFullScreen();
  EXPECT_TRUE(WaitOnScreen(Monitor()));
  ClickAt(HideWithF9());
  EXPECT_TRUE(RunUntil([this] { return Shown(); }));
  ExpectCoversTheMonitor();
  EXPECT_EQ(FullScreenLog(), "granted in");
  Xdotool("key F5");
  ASSERT_TRUE(WaitForLoad(3));
  ExpectBackAsBefore(game::RestoredBounds(work_area_), false);
}

}  // namespace
}  // namespace game_test
