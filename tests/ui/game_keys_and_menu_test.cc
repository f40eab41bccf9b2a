// The game window's hot keys and game menu for real: the window on an X
// screen with a window manager, game pages in the real engine served from
// 127.0.0.1, input from xdotool.
#include <gtest/gtest.h>
#include <webkit2/webkit2.h>

#include <string>
#include <vector>

#include "game/GameForm.h"
#include "game/game_window_geometry.h"
#include "platform/application.h"
#include "tests/support/page_probe.h"
#include "tests/support/rect_printer.h"
#include "tests/support/website_data.h"
#include "tests/ui/game_play_fixture.h"

namespace game_test {
namespace {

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
// with F5, F9, F11 and F12 shown beside their items, and the clean-cache
// item as the channel and the entry point want it.
TEST_F(GameKeysTest, GameMenuShowsTheChannelsItemsBesideTheMinimiseButton) {
  struct Case {
    std::int32_t channel;
    bool request;
    std::vector<std::string> items;
  };
  const Case cases[] = {
      {15,
       true,
       {"刷新 F5", "隐藏/显示 F9", "清理缓存", "全屏 F11", "静音", "截图 F12"}},
      {15, false, {"刷新 F5", "隐藏/显示 F9", "全屏 F11", "静音", "截图 F12"}},
      {887, true, {"刷新 F5", "隐藏/显示 F9", "全屏 F11", "静音", "截图 F12"}},
      {974,
       false,
       {"刷新 F5", "隱藏/顯示 F9", "清理快取", "全螢幕 F11", "靜音",
        "截圖 F12"}},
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
  form_->SetWindowMode(game::kMaximiseWindow);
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

}  // namespace
}  // namespace game_test
