// The game window's hot keys, menus, tray icon and exits for real: the window
// on an X screen with a window manager and a tray, game pages in the real
// engine served from 127.0.0.1, input from xdotool.
#include <gtest/gtest.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "game/GameForm.h"
#include "game/game_window_geometry.h"
#include "platform/application.h"
#include "platform/gobject_ptr.h"
#include "tests/support/eventually.h"
#include "tests/support/main_loop.h"
#include "tests/support/page_probe.h"
#include "tests/support/private_display.h"
#include "tests/support/rect_printer.h"
#include "tests/support/status_notifier_watcher.h"
#include "tests/support/website_data.h"
#include "tests/support/x_input.h"
#include "tests/ui/game_window_fixture.h"

// Last: the X headers define macros (None, Bool) that clash with the above.
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

namespace {

using game_test::GameWindowTest;
using game_test::ScreenRect;
using platform::Rect;
using test_support::Eventually;
using test_support::RunUntil;
using test_support::ScreenPoint;
using test_support::Xdotool;

// A game page that records the keys (also across loads, in session storage)
// and context-menu requests it gets, and asks the server for /tick from a
// timer for as long as it runs. Its title, "Game N", counts the loads.
constexpr char kGamePage[] = R"(<!DOCTYPE html>
<html><head><title>Game %d</title></head>
<body style="margin:0;background:#123456">
<script>
window.keys = [];
window.menus = 0;
addEventListener('keydown', e => {
  if (['Control', 'Shift', 'Alt'].includes(e.key)) return;
  keys.push((e.ctrlKey ? 'Ctrl+' : '') + e.key);
  sessionStorage.setItem('keys', (sessionStorage.getItem('keys') || '') +
                                     e.key + ' ');
});
addEventListener('contextmenu', e => { ++menus; e.preventDefault(); });
let ticks = 0;
setInterval(() => fetch('/tick?' + ++ticks), 100);
</script></body></html>)";

void ClickAt(const ScreenPoint& at, int button = 1) {
  Xdotool("mousemove " + std::to_string(at.x) + " " + std::to_string(at.y) +
          " click " + std::to_string(button));
}

// Clicks a widget on screen: a caption button, a menu item.
void ClickOn(GtkWidget* widget) {
  const Rect at = ScreenRect(widget);
  ClickAt({at.left + std::min(15, at.width / 2), at.top + at.height / 2});
}

class GameKeysTest : public GameWindowTest {
 protected:
  GameKeysTest() {
    server_.Route("/game", [this](const test_support::ServedRequest&) {
      test_support::PageResponse page;
      page.body = Numbered(kGamePage, GameRequests());
      return page;
    });
  }

  // `text` with its "%d" replaced by `number`.
  static std::string Numbered(std::string text, size_t number) {
    return text.replace(text.find("%d"), 2, std::to_string(number));
  }

  // Waits until the `number`th load of the game has been handled.
  testing::AssertionResult WaitForLoad(size_t number) {
    return WaitForGame("Game " + std::to_string(number));
  }

  // Shows the window and hands it the game as the launcher does.
  void StartGame(std::int32_t channel = 15) {
    CreateAndShow();
    form_->LoadGame(channel, server_.Url("/game"));
    ASSERT_TRUE(WaitForLoad(1));
    // The window has the keyboard, the page has the window's.
    ASSERT_TRUE(RunUntil([this] {
      return gtk_window_is_active(form_->window()) &&
             gtk_widget_has_focus(View());
    }));
  }

  size_t GameRequests() const { return server_.RequestsTo("/game").size(); }
  size_t Ticks() const { return server_.RequestsTo("/tick").size(); }

  // Waits until the page's timer has reached the server `count` more times.
  testing::AssertionResult TicksGoOn(int count = 3) {
    const size_t before = Ticks();
    if (RunUntil([&] { return Ticks() >= before + count; })) {
      return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << Ticks() - before << " of " << count << " ticks arrived";
  }

  std::string Keys() const { return Page("keys.join()"); }

  bool Shown() const {
    GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(form_->window()));
    return form_->Visible() && window && gdk_window_is_viewable(window);
  }

  bool Hidden() const {
    GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(form_->window()));
    return !form_->Visible() && window && !gdk_window_is_viewable(window);
  }

  bool Minimised() const {
    GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(form_->window()));
    return window &&
           (gdk_window_get_state(window) & GDK_WINDOW_STATE_ICONIFIED) != 0;
  }

  // The items of an open menu that the player sees, with the short-cut shown
  // beside each: "刷新 F5".
  static std::vector<std::string> ItemsShown(const platform::PopupMenu& menu) {
    std::vector<std::string> shown;
    for (platform::MenuItem* item : menu.Items()) {
      if (!gtk_widget_get_mapped(item->widget())) {
        continue;
      }
      GtkAccelLabel* label =
          GTK_ACCEL_LABEL(gtk_bin_get_child(GTK_BIN(item->widget())));
      guint key = 0;
      GdkModifierType modifiers = GdkModifierType(0);
      gtk_accel_label_get_accel(label, &key, &modifiers);
      std::string text = gtk_label_get_text(GTK_LABEL(label));
      if (key) {
        g_autofree char* accel = gtk_accelerator_get_label(key, modifiers);
        text += std::string(" ") + accel;
      }
      shown.push_back(text);
    }
    return shown;
  }

  // Opens the game menu with the menu button and waits until it shows.
  void OpenGameMenu() {
    ClickOn(form_->GraphicControl14.widget());
    ASSERT_TRUE(RunUntil([this] { return form_->PopupMenu1.IsOpen(); }));
  }

  // Chooses `item` of an open menu with the mouse and waits until the menu
  // has closed.
  void Choose(platform::PopupMenu& menu, platform::MenuItem& item) {
    ASSERT_TRUE(RunUntil([&] {
      return gtk_widget_get_mapped(item.widget()) &&
             ScreenRect(item.widget()).width > 0;
    }));
    ClickOn(item.widget());
    ASSERT_TRUE(RunUntil([&] { return !menu.IsOpen(); }));
  }
};

// F5 asks the server for the game again and never reaches the page, also
// while the title bar has the keyboard; so does "刷新" in the game menu.
TEST_F(GameKeysTest, F5AndTheMenuRequestTheGameAgain) {
  StartGame();
  ASSERT_EQ(GameRequests(), 1u);
  Xdotool("key F5");
  ASSERT_TRUE(WaitForLoad(2));
  EXPECT_EQ(server_.RequestsTo("/game")[1].method, "GET");

  Xdotool("key x");
  ASSERT_TRUE(RunUntil([&] { return Keys() == "x"; })) << Keys();
  gtk_widget_grab_focus(form_->Panel1.widget());
  ASSERT_TRUE(
      RunUntil([&] { return gtk_widget_has_focus(form_->Panel1.widget()); }));
  Xdotool("key F5");
  ASSERT_TRUE(WaitForLoad(3));

  OpenGameMenu();
  Choose(form_->PopupMenu1, form_->N1);
  ASSERT_TRUE(WaitForLoad(4));
  EXPECT_EQ(GameRequests(), 4u);
  // Of all the keys typed, the page has seen only its own.
  EXPECT_EQ(Page("sessionStorage.getItem('keys')"), "x ");
}

// The keys a game plays with reach the page, Enter and Escape included, and
// Backspace takes the page nowhere; Ctrl+N reaches it too and opens no
// window.
TEST_F(GameKeysTest, TypedKeysReachThePage) {
  StartGame();
  Xdotool("key Left Right Up Down BackSpace Return Escape space a ctrl+n");
  // Input reaches the page in order, and a key's default action is taken as
  // the page handles the key: once this last key is there, a load or a window
  // the keys before it asked for has been asked for. The browser is busy
  // from a load's request until its page shows.
  Xdotool("key b");
  const std::string expected =
      "ArrowLeft,ArrowRight,ArrowUp,ArrowDown,Backspace,Enter,Escape, ,a,"
      "Ctrl+n,b";
  EXPECT_TRUE(Eventually([&] { return Keys(); }, testing::Eq(expected)));
  EXPECT_TRUE(Eventually([&] { return form_->WebBrowser1.Busy(); },
                         testing::Eq(false)));
  EXPECT_EQ(form_->WebBrowser1.LocationURL(), server_.Url("/game"));
  EXPECT_EQ(GameRequests(), 1u);
  EXPECT_TRUE(test_support::PopupWindows().empty());
  EXPECT_TRUE(Shown());
}

// The right button and the Menu key are the page's: it sees the request and
// may keep the engine's menu away, as this one does.
TEST_F(GameKeysTest, RightButtonAndMenuKeyReachThePage) {
  StartGame();
  const Rect page = ScreenRect(View());
  ClickAt({page.left + 200, page.top + 200}, 3);
  EXPECT_TRUE(Eventually([&] { return Page("menus"); }, testing::Eq("1")));
  Xdotool("key Menu");
  EXPECT_TRUE(Eventually([&] { return Page("menus"); }, testing::Eq("2")));
  EXPECT_TRUE(Shown());
}

// The game menu opens 150 pixels left of and 20 below the minimise button,
// with F5 and F9 shown beside their items, and the clean-cache item as the
// channel and the entry point want it.
TEST_F(GameKeysTest, GameMenuShowsTheChannelsItemsBesideTheMinimiseButton) {
  struct Case {
    std::int32_t channel;
    bool request;
    std::vector<std::string> items;
  };
  const Case cases[] = {
      {15, true, {"刷新 F5", "隐藏/显示 F9", "清理缓存"}},
      {15, false, {"刷新 F5", "隐藏/显示 F9"}},
      {887, true, {"刷新 F5", "隐藏/显示 F9"}},
      {974, false, {"刷新 F5", "隱藏/顯示 F9", "清理快取"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.channel) +
                 (c.request ? " request" : " address"));
    server_.ClearRequests();
    CreateAndShow();
    if (c.request) {
      form_->LoadGameRequest(c.channel, server_.Url("/game"), 0, "",
                             std::nullopt, {}, nullptr);
    } else {
      form_->LoadGame(c.channel, server_.Url("/game"));
    }
    ASSERT_TRUE(WaitForLoad(1));
    const Rect minimise = ScreenRect(form_->GraphicControl13.widget());
    OpenGameMenu();
    GtkWidget* menu_window =
        gtk_widget_get_toplevel(GTK_WIDGET(form_->PopupMenu1.menu()));
    EXPECT_TRUE(Eventually(
        [&] { return ScreenRect(menu_window); },
        testing::AllOf(testing::Field(&Rect::left, minimise.left - 150),
                       testing::Field(&Rect::top, minimise.top + 20))));
    EXPECT_EQ(ItemsShown(form_->PopupMenu1), c.items);
    form_->PopupMenu1.Close();
    ASSERT_TRUE(RunUntil([&] { return !form_->PopupMenu1.IsOpen(); }));
    platform::Application::Get().SetOnMessage(nullptr);
    form_.reset();
  }
}

// The game menu's hidden "重置窗口" restores the layout.
TEST_F(GameKeysTest, HiddenResetItemRestoresTheLayout) {
  StartGame();
  form_->SetWindowMode(1);
  ASSERT_TRUE(WaitOnScreen(game::MaximisedBounds(work_area_)));
  form_->N4.Click();
  EXPECT_TRUE(WaitOnScreen(game::RestoredBounds(work_area_)));
  EXPECT_FALSE(form_->IsMaximized);
  EXPECT_TRUE(RunUntil([this] { return ShowsMaximiseButton(); }));
}

// "清理缓存" empties the engine's caches: the next load fetches the cached
// script from the server again, and the player keeps their cookie and local
// storage.
TEST_F(GameKeysTest, CleanCacheEmptiesTheCachesButKeepsThePlayersData) {
  server_.Route("/game", [this](const test_support::ServedRequest&) {
    test_support::PageResponse page;
    page.body = Numbered(
        "<!DOCTYPE html><title>Loading</title><script src='/cached.js'>"
        "</script><script>"
        "if (!localStorage.getItem('kept')) localStorage.setItem('kept', 'v1');"
        "document.title = 'Game %d ' + localStorage.getItem('kept');</script>",
        GameRequests());
    page.headers = {{"Set-Cookie", "session=s1; Path=/; Max-Age=86400"}};
    return page;
  });
  server_.Route("/cached.js", test_support::PageResponse{
                                  200,
                                  "text/javascript",
                                  "window.cachedLoaded = true;",
                                  {{"Cache-Control", "max-age=86400"}}});
  const auto script_fetches = [&] {
    return server_.RequestsTo("/cached.js").size();
  };
  // The HTTP cache's kinds of data the engine holds for the server.
  const auto cached = [] {
    test_support::StoredData stored = test_support::StoredWebsiteData(
        WEBKIT_WEBSITE_DATA_MEMORY_CACHE | WEBKIT_WEBSITE_DATA_DISK_CACHE);
    return stored["127.0.0.1"];
  };
  CreateAndShow();
  form_->LoadGame(974, server_.Url("/game"));
  ASSERT_TRUE(WaitForGame("Game 1 v1"));
  // Loaded again, the script comes from the cache: the server is not asked.
  form_->RefreshGame();
  ASSERT_TRUE(WaitForGame("Game 2 v1"));
  ASSERT_EQ(script_fetches(), 1u);
  // The network process writes its disk cache in the background; a purge
  // before that would find nothing there to delete.
  ASSERT_TRUE(
      RunUntil([&] { return cached() & WEBKIT_WEBSITE_DATA_DISK_CACHE; }));

  OpenGameMenu();
  Choose(form_->PopupMenu1, form_->N3);
  ASSERT_TRUE(RunUntil([&] { return cached() == 0; }));
  EXPECT_TRUE(Shown());

  form_->RefreshGame();
  ASSERT_TRUE(WaitForGame("Game 3 v1"));
  EXPECT_EQ(script_fetches(), 2u);
  EXPECT_EQ(server_.RequestsTo("/game")[2].Header("Cookie"), "session=s1");
}

// The tray host of the test session: trayer, an XEmbed tray in the bottom
// right corner of the screen.
class GameTrayTest : public GameKeysTest {
 protected:
  GameTrayTest() : picture_(assets::LoadPicture(assets::kGameTrayIcon)) {}

  std::optional<ScreenPoint> IconInTray() const {
    GdkWindow* root = gdk_get_default_root_window();
    const int width = gdk_window_get_width(root);
    const int height = gdk_window_get_height(root);
    return test_support::FindPictureOnScreen(
        picture_.get(), {width - 200, height - 60, 200, 60});
  }

  // Waits until the tray shows the icon; where.
  ScreenPoint WaitForIcon() {
    std::optional<ScreenPoint> at;
    EXPECT_TRUE(RunUntil([&] {
      at = IconInTray();
      return at.has_value();
    })) << test_support::SaveScreenshot("game_tray");
    return at.value_or(ScreenPoint{-1, -1});
  }

  // Hides the window with F9 and waits until the tray shows the icon.
  ScreenPoint HideWithF9() {
    Xdotool("key F9");
    EXPECT_TRUE(RunUntil([this] { return Hidden(); }));
    EXPECT_TRUE(form_->TrayIcon1.Visible());
    return WaitForIcon();
  }

  // The window is back where it was, in the same layout, with the page
  // showing and taking keys; the icon has gone.
  void ExpectBackAsBefore(const Rect& before, bool maximised) {
    EXPECT_TRUE(RunUntil(
        [&] { return Shown() && gtk_window_is_active(form_->window()); }));
    EXPECT_TRUE(WaitOnScreen(before));
    EXPECT_EQ(form_->IsMaximized, maximised);
    EXPECT_TRUE(maximised ? ShowsRestoreButton() : ShowsMaximiseButton());
    EXPECT_TRUE(Eventually([&] { return ScreenRect(View()); },
                           testing::Eq(ScreenRect(form_->Panel2.widget()))));
    EXPECT_FALSE(form_->TrayIcon1.Visible());
    EXPECT_TRUE(RunUntil([&] { return !IconInTray(); }))
        << test_support::SaveScreenshot("game_tray_after_back");
    // F9 never reached the page; the next key does, and it comes after F9.
    Xdotool("key z");
    EXPECT_TRUE(Eventually([&] { return Keys(); }, testing::Eq("z")));
    Page("keys.length = 0");
  }

  platform::GObjectPtr<GdkPixbuf> picture_;
};

// F9 hides the window to the tray, where the icon shows; a click on the
// icon brings the window back in the layout it had, maximised or restored,
// and the game has gone on meanwhile without loading again.
TEST_F(GameTrayTest, F9HidesToTheTrayAndTheIconBringsTheWindowBack) {
  StartGame();
  EXPECT_FALSE(IconInTray());
  for (const bool maximised : {true, false}) {
    SCOPED_TRACE(maximised ? "maximised" : "restored");
    form_->SetWindowMode(maximised ? 1 : 0);
    const Rect layout = maximised ? game::MaximisedBounds(work_area_)
                                  : game::RestoredBounds(work_area_);
    ASSERT_TRUE(WaitOnScreen(layout));
    const ScreenPoint icon = HideWithF9();
    EXPECT_TRUE(TicksGoOn());
    ClickAt(icon);
    ExpectBackAsBefore(layout, maximised);
  }
  EXPECT_EQ(GameRequests(), 1u);
}

// "隐藏/显示" in the game menu hides the window to the tray, also from the
// title bar; the tray menu shows "退出" and "打开" with the channel's
// captions, and "打开" brings the window back.
TEST_F(GameTrayTest, GameMenuHidesAndTrayMenuOpens) {
  StartGame(974);
  const Rect before = OnScreen();
  OpenGameMenu();
  Choose(form_->PopupMenu1, form_->N2);
  EXPECT_TRUE(RunUntil([this] { return Hidden(); }));
  const ScreenPoint icon = WaitForIcon();
  ClickAt(icon, 3);
  ASSERT_TRUE(RunUntil([this] { return form_->PopupMenu2.IsOpen(); }));
  EXPECT_EQ(ItemsShown(form_->PopupMenu2),
            (std::vector<std::string>{"退出", "打開"}));
  Choose(form_->PopupMenu2, form_->N7);
  ExpectBackAsBefore(before, false);

  // F9 while the title bar has the keyboard.
  gtk_widget_grab_focus(form_->Panel1.widget());
  ASSERT_TRUE(
      RunUntil([&] { return gtk_widget_has_focus(form_->Panel1.widget()); }));
  HideWithF9();
}

// A desktop without any tray: F9 minimises the window instead of losing it,
// and the game goes on there; the same when the tray ends while the window
// is hidden in it.
class GameWithoutTrayTest : public GameKeysTest {
 protected:
  GameWithoutTrayTest() { display_.StartWindowManager(); }

  // Large enough for the window's restored layout.
  test_support::PrivateDisplay display_{1280, 800};
};

TEST_F(GameWithoutTrayTest, F9MinimisesAndTheGameGoesOn) {
  StartGame();
  ASSERT_FALSE(form_->TrayIcon1.HostAvailable());
  Xdotool("key F9");
  EXPECT_TRUE(RunUntil([this] { return Minimised(); }));
  EXPECT_TRUE(form_->Visible());
  EXPECT_FALSE(form_->TrayIcon1.Visible());
  EXPECT_TRUE(TicksGoOn());
  EXPECT_TRUE(Minimised());
}

TEST_F(GameWithoutTrayTest, TrayEndingUnderTheHiddenWindowShowsIt) {
  display_.StartTray();
  StartGame();
  const Rect before = OnScreen();
  Xdotool("key F9");
  ASSERT_TRUE(RunUntil([this] { return Hidden(); }));
  EXPECT_TRUE(form_->TrayIcon1.Visible());
  display_.StopTray();
  EXPECT_TRUE(RunUntil([&] { return Shown(); }));
  EXPECT_TRUE(WaitOnScreen(before));
  EXPECT_FALSE(form_->TrayIcon1.Visible());
}

// A panel with a StatusNotifier host: the icon goes there, its activation
// brings the window back, and the menu it asks for shows the tray menu's
// current items.
class GameStatusNotifierTest : public GameKeysTest {
 protected:
  // Hides the window with F9 and waits until the item is registered.
  std::string HideToItem() {
    EXPECT_TRUE(RunUntil([this] { return form_->TrayIcon1.HostAvailable(); }));
    Xdotool("key F9");
    EXPECT_TRUE(RunUntil([this] { return Hidden(); }));
    EXPECT_TRUE(RunUntil([this] { return watcher_.Items().size() == 1; }));
    return watcher_.Items().empty() ? "" : watcher_.Items()[0];
  }

  test_support::StatusNotifierWatcher watcher_;
};

TEST_F(GameStatusNotifierTest, ActivateBringsTheWindowBack) {
  StartGame(974);
  const Rect before = OnScreen();
  std::string item = HideToItem();
  EXPECT_TRUE(TicksGoOn());
  ASSERT_TRUE(watcher_.CallItem(item, "Activate", g_variant_new("(ii)", 0, 0)));
  EXPECT_TRUE(RunUntil([&] { return Shown(); }));
  EXPECT_TRUE(WaitOnScreen(before));
  EXPECT_TRUE(RunUntil([this] { return watcher_.Items().empty(); }));

  item = HideToItem();
  ASSERT_TRUE(
      watcher_.CallItem(item, "ContextMenu", g_variant_new("(ii)", 300, 200)));
  ASSERT_TRUE(RunUntil([this] { return form_->PopupMenu2.IsOpen(); }));
  EXPECT_EQ(ItemsShown(form_->PopupMenu2),
            (std::vector<std::string>{"退出", "打開"}));
  Choose(form_->PopupMenu2, form_->N7);
  EXPECT_TRUE(RunUntil([&] { return Shown(); }));
  EXPECT_TRUE(WaitOnScreen(before));
  EXPECT_TRUE(RunUntil([this] { return watcher_.Items().empty(); }));
}

// Every way out ends the process with status 0 through the normal exit,
// whose handlers run, without a question: the desktop's close request
// (Alt+F4, the task bar's close command), "退出" in the tray menu while the
// window is hidden, on either kind of tray, and the game menu's hidden item.
class GameExitTest : public GameTrayTest {
 protected:
  // What a task bar does to close a window: it asks the window manager.
  void AskWindowManagerToClose() {
    GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(form_->window()));
    Display* display = GDK_WINDOW_XDISPLAY(window);
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = GDK_WINDOW_XID(window);
    event.xclient.message_type =
        XInternAtom(display, "_NET_CLOSE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = CurrentTime;
    // From a pager or task bar.
    event.xclient.data.l[1] = 2;
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
  }

  [[noreturn]] void ExitBy(const std::function<void()>& way) {
    std::atexit([] { std::fputs("exit handlers ran\n", stderr); });
    StartGame();
    way();
    RunUntil([] { return false; }, 60000);
    std::quick_exit(3);
  }
};

TEST_F(GameExitTest, EveryWayOutEndsTheProcessWithStatusZero) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Way {
    const char* what;
    std::function<void()> act;
  };
  const Way ways[] = {
      {"Alt+F4", [] { Xdotool("key alt+F4"); }},
      {"task bar", [this] { AskWindowManagerToClose(); }},
      {"tray menu",
       [this] {
         ClickAt(HideWithF9(), 3);
         ASSERT_TRUE(RunUntil([this] { return form_->PopupMenu2.IsOpen(); }));
         Choose(form_->PopupMenu2, form_->N6);
       }},
      {"StatusNotifier tray menu",
       [this] {
         test_support::StatusNotifierWatcher watcher;
         Xdotool("key F9");
         ASSERT_TRUE(RunUntil([&] { return watcher.Items().size() == 1; }));
         ASSERT_TRUE(watcher.CallItem(watcher.Items()[0], "ContextMenu",
                                      g_variant_new("(ii)", 300, 200)));
         ASSERT_TRUE(RunUntil([this] { return form_->PopupMenu2.IsOpen(); }));
         // The watcher stays until the process ends.
         Choose(form_->PopupMenu2, form_->N6);
         RunUntil([] { return false; }, 60000);
       }},
      {"hidden game menu item", [this] { form_->N5.Click(); }},
  };
  for (const Way& way : ways) {
    EXPECT_EXIT(ExitBy(way.act), testing::ExitedWithCode(0),
                "exit handlers ran")
        << way.what;
  }
}

}  // namespace
