// The game window for real: its frame on an X screen with a window manager,
// game pages in the real engine served from 127.0.0.1, input from xdotool.
#include "game/GameForm.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/game_window_geometry.h"
#include "platform/application.h"
#include "platform/gobject_ptr.h"
#include "tests/support/desktop/screen_capture.h"
#include "tests/support/desktop/x_input.h"
#include "tests/support/eventually.h"
#include "tests/support/main_loop.h"
#include "tests/support/rect_printer.h"
#include "tests/support/screen_colours.h"
#include "tests/ui/game_window_fixture.h"

// Last: the X headers define macros (None, Bool) that clash with the above.
#include <gdk/gdkx.h>

namespace {

using desktop::Settle;
using desktop::Xdotool;
using game_test::GamePage;
using game_test::GameWindowTest;
using game_test::kPageColor;
using game_test::ScreenRect;
using platform::Rect;
using test_support::Eventually;
using test_support::RunUntil;
using testing::AllOf;
using testing::Eq;
using testing::Field;
using testing::Gt;
using testing::Ne;

TEST_F(GameWindowTest, CreatedHiddenWithItsControlsAndABlankPage) {
  form_ = std::make_unique<TForm2>();
  Form2 = form_.get();
  form_->DoCreate();
  EXPECT_FALSE(form_->Visible());
  EXPECT_EQ(form_->Caption(), "Zerikath");
  EXPECT_FALSE(form_->IsMaximized);
  EXPECT_FALSE(form_->GameLoaded);
  EXPECT_FALSE(form_->WebBrowser1.Visible());
  EXPECT_EQ(form_->Label1.Text(), "   ");
  EXPECT_FALSE(form_->Label2.Visible());
  EXPECT_EQ(form_->Label2.Text(), "提示");
  EXPECT_FALSE(form_->Label3.Visible());
  EXPECT_EQ(form_->Label3.Text(), "游戏正在运行中，您确定要退出游戏？");
  EXPECT_TRUE(form_->GraphicControl12.Visible());
  EXPECT_FALSE(form_->GraphicControl15.Visible());
  EXPECT_TRUE(RunUntil(
      [&] { return form_->WebBrowser1.LocationURL() == "about:blank"; }));

  struct Item {
    platform::MenuItem* item;
    const char* caption;
    const char* short_cut;
    bool visible;
  };
  for (const Item& item :
       {Item{&form_->N1, "刷新", "F5", true},
        Item{&form_->N2, "隐藏/显示", "F9", true},
        Item{&form_->N3, "清理缓存", "", true},
        Item{&form_->N4, "重置窗口", "", false},
        Item{&form_->N5, "退出", "", false}, Item{&form_->N6, "退出", "", true},
        Item{&form_->N7, "打开", "", true},
        Item{&form_->N8, "全屏", "F11", true},
        Item{&form_->N9, "静音", "", true},
        Item{&form_->N10, "截图", "F12", true},
        Item{&form_->N11, "静音", "", true}}) {
    EXPECT_EQ(item.item->Caption(), item.caption);
    EXPECT_EQ(item.item->ShortCut(), item.short_cut) << item.caption;
    EXPECT_EQ(item.item->Visible(), item.visible) << item.caption;
  }
  EXPECT_EQ(form_->PopupMenu1.Items(),
            (std::vector<platform::MenuItem*>{
                &form_->N1, &form_->N2, &form_->N3, &form_->N4, &form_->N5,
                &form_->N8, &form_->N9, &form_->N10}));
  EXPECT_EQ(
      form_->PopupMenu2.Items(),
      (std::vector<platform::MenuItem*>{&form_->N6, &form_->N7, &form_->N11}));
}

// Shown for the first time, the window is centred in the work area at four
// fifths of its size, on the task bar with the application's icon, and in a
// window class the desktop entry names.
TEST_F(GameWindowTest, FirstShownCentredWithItsOwnTaskBarEntry) {
  CreateAndShow();
  EXPECT_EQ(OnScreen(), game::RestoredBounds(work_area_));
  EXPECT_TRUE(ShowsMaximiseButton());
  EXPECT_FALSE(gtk_window_get_skip_taskbar_hint(form_->window()));
  EXPECT_EQ(gtk_window_get_transient_for(form_->window()), nullptr);
  GList* icons = gtk_window_get_icon_list(form_->window());
  EXPECT_EQ(g_list_length(icons), 2u);
  g_list_free(icons);

  std::ifstream entry(ZERIKATH_DESKTOP_FILE);
  std::string line;
  std::string startup_class;
  while (std::getline(entry, line)) {
    if (line.rfind("StartupWMClass=", 0) == 0) {
      startup_class = line.substr(15);
    }
  }
  ASSERT_FALSE(startup_class.empty());
  const std::string command =
      "xprop -id " +
      std::to_string(gdk_x11_window_get_xid(
          gtk_widget_get_window(GTK_WIDGET(form_->window())))) +
      " WM_CLASS _NET_WM_NAME _NET_WM_ICON";
  g_autofree char* output = nullptr;
  ASSERT_TRUE(g_spawn_command_line_sync(command.c_str(), &output, nullptr,
                                        nullptr, nullptr));
  const std::string properties = output;
  // The instance name is the application id Wayland goes by: the desktop
  // entry's file name.
  EXPECT_NE(properties.find("WM_CLASS(STRING) = \"" ZERIKATH_APP_ID "\", \"" +
                            startup_class + "\""),
            std::string::npos)
      << properties;
  EXPECT_NE(properties.find("_NET_WM_NAME(UTF8_STRING) = \"Zerikath\""),
            std::string::npos)
      << properties;
  EXPECT_NE(properties.find("_NET_WM_ICON(CARDINAL) = \tIcon (64 x 64)"),
            std::string::npos)
      << properties.substr(0, 300);
}

// What the player sees: a black frame, the maroon title bar with its logo
// and buttons, the page title in pale yellow, the content panel black until
// the page shows, then the page from edge to edge of the panel.
TEST_F(GameWindowTest, FrameTitleBarAndPageLookAsDesigned) {
  server_.Page("/game", GamePage("<!DOCTYPE html>", "Zerikath Realm"));
  CreateAndShow();
  const Rect window = OnScreen();
  const Rect content = {window.left + 2, window.top + 32, window.width - 4,
                        window.height - 34};
  EXPECT_TRUE(Eventually([&] { return ScreenRect(form_->Panel2.widget()); },
                         Eq(content)));
  const auto colour_at = [](int x, int y) {
    return [x, y] { return desktop::ScreenColorAt(x, y); };
  };
  EXPECT_TRUE(Eventually(colour_at(window.left, window.top + 300), Eq(0u)));
  EXPECT_TRUE(Eventually(
      colour_at(window.left + window.width - 1, window.top + 100), Eq(0u)));
  EXPECT_TRUE(
      Eventually(colour_at(content.left + 100, content.top + 100), Eq(0u)));
  // The title bar's gradient between the logo panel and the buttons, and the
  // maroon strip right of the buttons.
  EXPECT_TRUE(Eventually(colour_at(window.left + 500, window.top + 2 + 15),
                         testing::Truly([](std::uint32_t gradient) {
                           return (gradient >> 16) >= 0x70u &&
                                  (gradient & 0xffff) < 0x1010u;
                         })));
  EXPECT_TRUE(Eventually(
      colour_at(window.left + window.width - 2 - 3, window.top + 2 + 15),
      Eq(0x800000u)));
  // The close button shows its own picture. The strip is one pixel wider
  // than its buttons, and 5 pixels short of the title bar's end.
  EXPECT_TRUE(Eventually(
      [&] { return ScreenRect(form_->GraphicControl11.widget()); },
      AllOf(Field(&Rect::width, 30),
            Field(&Rect::left, window.left + window.width - 2 - 5 - 1 - 30))));
  const Rect close = ScreenRect(form_->GraphicControl11.widget());
  GdkPixbuf* picture = form_->GraphicControl11.SkinNormal();
  const guchar* corner = gdk_pixbuf_read_pixels(picture);
  EXPECT_TRUE(Eventually(
      colour_at(close.left, close.top),
      Eq((std::uint32_t{corner[0]} << 16) | (corner[1] << 8) | corner[2])));

  form_->LoadGame(15, server_.Url("/game"));
  ASSERT_TRUE(WaitForGame("Zerikath Realm"));
  EXPECT_TRUE(Eventually(colour_at(content.left, content.top), Eq(kPageColor)))
      << desktop::SaveScreenshot("game_window_page");
  EXPECT_TRUE(Eventually(colour_at(content.left + content.width - 1,
                                   content.top + content.height - 1),
                         Eq(kPageColor)))
      << desktop::SaveScreenshot("game_window_page");
  EXPECT_TRUE(Eventually([&] { return ScreenRect(View()); }, Eq(content)));
  // The page title, in the tooltip background colour on the logo panel.
  EXPECT_TRUE(Eventually([&] { return ScreenRect(form_->Label1.widget()); },
                         AllOf(Field(&Rect::left, window.left + 2 + 152),
                               Field(&Rect::top, window.top + 2 + 8))));
  // The label's text is set at the page's completion, and laid out (the
  // label grows to hold it) and painted in later frames: its place is read
  // afresh with each look.
  EXPECT_TRUE(Eventually(
      [&] {
        const Rect title = ScreenRect(form_->Label1.widget());
        return test_support::CountColour(
            desktop::ScreenArea(title.left, title.top, title.width,
                                title.height)
                .get(),
            0xffffe1);
      },
      Gt(0)))
      << desktop::SaveScreenshot("game_title");
}

// What the top left of the content panel shows in one frame.
enum class ContentShows { kBlack, kPage, kWhiteWithoutThePage };

// The plain page is white with black text in its top left corner: white
// there without the text is a view that shows no page yet.
ContentShows TopLeftOf(const Rect& content) {
  const platform::GObjectPtr<GdkPixbuf> area =
      desktop::ScreenArea(content.left, content.top, 200, 60);
  int white = 0;
  int dark = 0;
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 200; ++x) {
      const std::uint32_t pixel = test_support::PixelAt(area.get(), x, y);
      white += pixel == 0xffffff;
      dark += (pixel >> 16) < 0x80 && ((pixel >> 8) & 0xff) < 0x80 &&
              (pixel & 0xff) < 0x80;
    }
  }
  if (white == 0) {
    return ContentShows::kBlack;
  }
  return dark > 0 ? ContentShows::kPage : ContentShows::kWhiteWithoutThePage;
}

// Between the window's first showing and the game page's first paint the
// player sees the black content panel, never a white view; a game page
// without a background of its own then looks as it does in any browser.
TEST_F(GameWindowTest, ViewStaysBlackUntilTheGamePageShows) {
  server_.Page("/plain", "<!DOCTYPE html><title>Plain</title><p>text");
  server_.Hold("/plain");
  CreateAndShow();
  const Rect content = ScreenRect(form_->Panel2.widget());
  // Every frame the window draws from the load on is read back from the
  // screen, so a white view that shows for a single frame is seen too.
  struct Frames {
    Rect content;
    int black = 0;
    int page = 0;
    std::string white_without_the_page;
  } frames{content, 0, 0, ""};
  GdkFrameClock* clock =
      gtk_widget_get_frame_clock(GTK_WIDGET(form_->window()));
  const gulong sampler = g_signal_connect(
      clock, "after-paint", G_CALLBACK(+[](GdkFrameClock*, gpointer data) {
        auto* frames = static_cast<Frames*>(data);
        // The frame's drawing reaches the server before the read-back.
        gdk_display_sync(gdk_display_get_default());
        switch (TopLeftOf(frames->content)) {
          case ContentShows::kBlack:
            ++frames->black;
            break;
          case ContentShows::kPage:
            ++frames->page;
            break;
          case ContentShows::kWhiteWithoutThePage:
            if (frames->white_without_the_page.empty()) {
              frames->white_without_the_page =
                  desktop::SaveScreenshot("game_view_white");
            }
            break;
        }
      }),
      &frames);
  form_->LoadGame(15, server_.Url("/plain"));
  ASSERT_TRUE(
      RunUntil([&] { return server_.LastRequestTo("/plain").has_value(); }));
  // Whatever the load's start changed has been drawn before the page comes.
  desktop::WaitForFrame(GTK_WIDGET(form_->window()));
  EXPECT_GT(frames.black, 0);
  EXPECT_EQ(frames.page, 0);

  server_.Release("/plain");
  ASSERT_TRUE(WaitForGame("Plain"));
  EXPECT_TRUE(RunUntil([&] { return frames.page > 0; }))
      << desktop::SaveScreenshot("game_view_page_never_seen");
  g_signal_handler_disconnect(clock, sampler);
  EXPECT_EQ(frames.white_without_the_page, "");
  EXPECT_TRUE(Eventually(
      [&] {
        return desktop::ScreenColorAt(content.left + content.width - 1,
                                      content.top + content.height - 1);
      },
      Eq(0xffffffu)))
      << desktop::SaveScreenshot("game_view_plain_page");
}

// Through either entry point, in standards and quirks mode: the page shows,
// lays out at the view's size from its first script on (a game sizes its
// canvas then), loses its scroll bars and body border, gives its title to
// the title bar and gets the keys the player types. The entry point replaces a
// filter that kept every key from the page.
TEST_F(GameWindowTest, GamePageLoadsThroughEachEntryPoint) {
  struct Case {
    bool request;
    const char* doctype;
    const char* scrolled;
    const char* other;
  };
  const Case cases[] = {
      {true, "<!DOCTYPE html>", "documentElement", "body"},
      {true, "", "body", "documentElement"},
      {false, "<!DOCTYPE html>", "documentElement", "body"},
      {false, "", "body", "documentElement"},
  };
  int run = 0;
  for (const Case& c : cases) {
    const std::string title = "Game " + std::to_string(++run);
    SCOPED_TRACE(title);
    server_.Page("/game", GamePage(c.doctype, title));
    CreateAndShow();
    platform::Application::Get().SetOnMessage(
        [](const platform::Message&, bool& handled) { handled = true; });
    server_.ClearRequests();
    if (c.request) {
      form_->LoadGameRequest(
          15, server_.Url("/game"), 0, "_blank",
          browser::PostData{"application/x-www-form-urlencoded", "user=7"},
          {{"X-Hand-Off", "yes"}}, nullptr);
    } else {
      form_->LoadGame(15, server_.Url("/game"));
    }
    EXPECT_TRUE(form_->GameLoaded);
    EXPECT_EQ(form_->ChannelId, 15);
    ASSERT_TRUE(WaitForGame(title))
        << Page("document.documentElement.outerHTML").substr(0, 300);
    const std::vector<test_support::ServedRequest> requests =
        server_.RequestsTo("/game");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, c.request ? "POST" : "GET");
    EXPECT_EQ(requests[0].body, c.request ? "user=7" : "");
    EXPECT_EQ(requests[0].Header("X-Hand-Off").value_or(""),
              c.request ? "yes" : "");

    EXPECT_TRUE(form_->WebBrowser1.Visible());
    EXPECT_TRUE(Eventually(
        [&] {
          const Rect view = ScreenRect(View());
          return std::to_string(view.width) + "x" + std::to_string(view.height);
        },
        Eq(Page("viewportAtStart"))));
    EXPECT_TRUE(form_->Label1.Visible());
    EXPECT_EQ(form_->Caption(), "Zerikath");
    EXPECT_EQ(Page(std::string("document.") + c.scrolled + ".style.overflow"),
              "hidden");
    EXPECT_EQ(Page(std::string("document.") + c.other + ".style.overflow"), "");
    EXPECT_EQ(Page("getComputedStyle(document.body).borderTopWidth"), "0px");
    EXPECT_EQ(Page("document.scrollingElement.scrollHeight > innerHeight &&"
                   " innerWidth === document.documentElement.clientWidth"),
              "true");

    Xdotool("key x");
    EXPECT_TRUE(Eventually([&] { return Page("keys.join()"); }, Eq("x")));
    platform::Application::Get().SetOnMessage(nullptr);
    form_.reset();
  }
}

TEST_F(GameWindowTest, WindowSizeOptionOpensMaximised) {
  server_.Page("/game", GamePage("<!DOCTYPE html>", "Big"));
  CreateAndShow();
  form_->LoadGame(15, server_.Url("/game?x=1&windowsize=max"));
  EXPECT_TRUE(form_->IsMaximized);
  EXPECT_TRUE(WaitOnScreen(game::MaximisedBounds(work_area_)));
  ASSERT_TRUE(WaitForGame("Big"));
  EXPECT_TRUE(ShowsRestoreButton());
  // The window takes its maximised bounds first; the browser is fitted to
  // them at the size allocation after.
  const Rect window = game::MaximisedBounds(work_area_);
  EXPECT_TRUE(Eventually([&] { return ScreenRect(View()); },
                         Eq(Rect{window.left + 2, window.top + 32,
                                 window.width - 4, window.height - 34})));
}

// The maximise and restore buttons and a double click on the title bar
// switch the layout; the two buttons swap each time.
TEST_F(GameWindowTest, ButtonsAndDoubleClickToggleTheLayout) {
  CreateAndShow();
  const Rect restored = game::RestoredBounds(work_area_);
  const Rect maximised = game::MaximisedBounds(work_area_);
  const auto click_button = [&](TGraphicControl1& button) {
    const Rect at = ScreenRect(button.widget());
    PointAt(at.left + 15, at.top + 15);
    Xdotool("click 1");
  };
  // A third click soon after a double click at the same place makes a triple
  // click, so each double click goes elsewhere.
  int title_x = 400;
  const auto double_click_title = [&] {
    const Rect window = OnScreen();
    title_x += 100;
    DoubleClickAt(window.left + title_x, window.top + 15);
  };
  struct Step {
    const char* what;
    std::function<void()> act;
    Rect expected;
  };
  const Step steps[] = {
      {"maximise button", [&] { click_button(form_->GraphicControl12); },
       maximised},
      {"restore button", [&] { click_button(form_->GraphicControl15); },
       restored},
      {"double click to maximise", double_click_title, maximised},
      {"double click to restore", double_click_title, restored},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    const bool maximise = step.expected == maximised;
    EXPECT_TRUE(WaitOnScreen(step.expected));
    EXPECT_TRUE(RunUntil([&] {
      return form_->IsMaximized == maximise &&
             (maximise ? ShowsRestoreButton() : ShowsMaximiseButton());
    }));
    const Rect window = step.expected;
    EXPECT_TRUE(Eventually([&] { return ScreenRect(form_->Panel2.widget()); },
                           Eq(Rect{window.left + 2, window.top + 32,
                                   window.width - 4, window.height - 34})));
  }
}

// The title bar moves the restored window, and the maximised one not at all;
// the logo, the page title and the right button never move it or switch its
// layout.
TEST_F(GameWindowTest, TitleBarDragsOnlyTheRestoredWindow) {
  CreateAndShow();
  // Each double click that switches the layout: where the pointer was, and
  // where the window was then, when the input before it had been handled.
  using DoubleClick = std::pair<int, Rect>;
  std::vector<DoubleClick> double_clicks;
  const std::function<void()> toggle = form_->Panel1.OnDblClick;
  form_->Panel1.OnDblClick = [&] {
    double x = -1;
    double y = -1;
    if (GdkEvent* event = gtk_get_current_event()) {
      gdk_event_get_root_coords(event, &x, &y);
      gdk_event_free(event);
    }
    double_clicks.emplace_back(static_cast<int>(x), OnScreen());
    toggle();
  };
  const Rect start = OnScreen();
  // Pressed on the logo, on the page title and with the right button on the
  // title bar: nothing. The title bar's own drag that follows is the only
  // one that moves the window.
  Drag(start.left + 60, start.top + 15, 100, 50, DragBy::kTheWindow);
  Release();
  const Rect title = ScreenRect(form_->Label1.widget());
  Drag(title.left + 2, title.top + 4, 100, 50, DragBy::kTheWindow);
  Release();
  PointAt(start.left + 500, start.top + 15);
  Xdotool("mousedown 3 mousemove_relative -- 100 50 mouseup 3");
  Drag(start.left + 500, start.top + 15, 100, 50, DragBy::kTheWindowManager);
  const Rect moved = {start.left + 100, start.top + 50, start.width,
                      start.height};
  EXPECT_TRUE(WaitOnScreen(moved));
  Release();

  // Double clicks on the logo and the page title do not switch the layout;
  // the title bar's that follows does, once, where the drag left the window.
  DoubleClickAt(moved.left + 60, moved.top + 15);
  DoubleClickAt(title.left + 100 + 2, title.top + 50 + 4);
  DoubleClickAt(moved.left + 500, moved.top + 15);
  const DoubleClick on_title_bar = {moved.left + 500, moved};
  EXPECT_TRUE(Eventually([&] { return double_clicks; },
                         testing::Contains(on_title_bar)));
  EXPECT_THAT(double_clicks, testing::ElementsAre(on_title_bar));
  EXPECT_TRUE(WaitOnScreen(game::MaximisedBounds(work_area_)));
  EXPECT_TRUE(form_->IsMaximized);

  // Maximised, the title bar does not move the window: it is still where it
  // was when the double click after the drag comes, and restores it.
  const Rect maximised = OnScreen();
  Drag(maximised.left + 500, maximised.top + 15, 100, 50, DragBy::kTheWindow);
  Release();
  DoubleClickAt(maximised.left + 500, maximised.top + 15);
  EXPECT_TRUE(Eventually(
      [&] { return double_clicks; },
      testing::ElementsAre(on_title_bar,
                           DoubleClick{maximised.left + 500, maximised})));
  EXPECT_TRUE(WaitOnScreen(game::RestoredBounds(work_area_)));
}

// The 2-pixel frame resizes the window in either layout, never below
// 800 x 600, and the page keeps filling the content panel.
TEST_F(GameWindowTest, FrameResizesButNeverBelowTheMinimum) {
  server_.Page("/game", GamePage("<!DOCTYPE html>", "Game"));
  CreateAndShow();
  form_->LoadGame(15, server_.Url("/game"));
  ASSERT_TRUE(WaitForGame("Game"));
  const Rect start = OnScreen();
  Drag(start.left + start.width - 1, start.top + start.height - 1, -200, -100,
       DragBy::kTheWindowManager);
  EXPECT_TRUE(WaitOnScreen(
      Rect{start.left, start.top, start.width - 200, start.height - 100}));
  Release();
  Drag(start.left, start.top + 300, 1500, 0, DragBy::kTheWindowManager);
  Release();
  EXPECT_TRUE(Eventually([&] { return OnScreen(); }, Field(&Rect::width, 800)));
  const Rect narrowed = OnScreen();
  Drag(narrowed.left + 300, narrowed.top + narrowed.height - 1, 0, -1000,
       DragBy::kTheWindowManager);
  Release();
  EXPECT_TRUE(
      Eventually([&] { return OnScreen(); },
                 AllOf(Field(&Rect::width, 800), Field(&Rect::height, 600))));
  EXPECT_FALSE(form_->IsMaximized);
  EXPECT_TRUE(ShowsMaximiseButton());
  const Rect window = OnScreen();
  const Rect content = {window.left + 2, window.top + 32, 796, 566};
  EXPECT_TRUE(Eventually([&] { return ScreenRect(form_->Panel2.widget()); },
                         Eq(content)));
  EXPECT_TRUE(Eventually([&] { return ScreenRect(View()); }, Eq(content)));

  // The maximised layout keeps its frame.
  form_->SetWindowMode(game::kMaximiseWindow);
  const Rect maximised = game::MaximisedBounds(work_area_);
  ASSERT_TRUE(WaitOnScreen(maximised));
  Drag(maximised.left + maximised.width - 1, maximised.top + 300, -300, 0,
       DragBy::kTheWindowManager);
  EXPECT_TRUE(Eventually([&] { return OnScreen(); },
                         Field(&Rect::width, maximised.width - 300)));
  Release();
  EXPECT_TRUE(form_->IsMaximized);
  EXPECT_TRUE(ShowsRestoreButton());
}

TEST_F(GameWindowTest, RefreshRequestsTheCurrentAddressAgainAsAGet) {
  server_.Page("/game", GamePage("<!DOCTYPE html>", "Game"));
  CreateAndShow();
  // On the blank page of its creation the window does nothing.
  form_->RefreshGame();
  form_->LoadGameRequest(
      15, server_.Url("/game?server=2"), 0, "",
      browser::PostData{"application/x-www-form-urlencoded", "user=7"}, {},
      nullptr);
  ASSERT_TRUE(WaitForGame("Game"));
  ASSERT_EQ(server_.RequestsTo("/game").size(), 1u);
  Page("document.title = 'Changed'");
  form_->RefreshGame();
  ASSERT_TRUE(
      RunUntil([&] { return server_.RequestsTo("/game").size() == 2; }));
  const test_support::ServedRequest again = server_.RequestsTo("/game")[1];
  EXPECT_EQ(again.method, "GET");
  EXPECT_EQ(again.query, "server=2");
  EXPECT_EQ(again.body, "");
  EXPECT_TRUE(WaitForGame("Game"));

  // An address with "about:blank" anywhere in it is left alone. The browser
  // is busy from the moment it is asked for a load until the load's page
  // shows, so once it is idle after the refresh, a request the refresh made
  // would have reached the server.
  form_->LoadGame(15, server_.Url("/game?back=about:blank"));
  ASSERT_TRUE(
      RunUntil([&] { return server_.RequestsTo("/game").size() == 3; }));
  ASSERT_TRUE(WaitForGame("Game"));
  ASSERT_TRUE(Eventually([&] { return form_->WebBrowser1.Busy(); }, Eq(false)));
  form_->RefreshGame();
  EXPECT_TRUE(Eventually([&] { return form_->WebBrowser1.Busy(); }, Eq(false)));
  EXPECT_EQ(server_.RequestsTo("/game").size(), 3u);
}

TEST_F(GameWindowTest, ChannelAdjustmentsOnlyAdd) {
  server_.Page("/game", GamePage("<!DOCTYPE html>", "Game"));
  CreateAndShow();
  form_->LoadGame(974, server_.Url("/game?titlemode=hide"));
  ASSERT_TRUE(WaitForGame("Game"));
  EXPECT_FALSE(form_->Label1.Visible());
  EXPECT_TRUE(form_->N3.Visible());
  for (const auto& [item, caption] :
       {std::pair{&form_->N1, "刷新"}, std::pair{&form_->N2, "隱藏/顯示"},
        std::pair{&form_->N3, "清理快取"}, std::pair{&form_->N6, "退出"},
        std::pair{&form_->N7, "打開"}}) {
    EXPECT_EQ(item->Caption(), caption);
  }
  // A later load through the request entry for channel 887 hides the
  // clean-cache item and keeps what the first load did.
  form_->LoadGameRequest(887, server_.Url("/game"), 0, "", std::nullopt, {},
                         nullptr);
  EXPECT_EQ(form_->ChannelId, 887);
  EXPECT_FALSE(form_->N3.Visible());
  EXPECT_FALSE(form_->Label1.Visible());
  EXPECT_EQ(form_->N2.Caption(), "隱藏/顯示");

  // A narrow-logo channel cuts the logo panel to the logo, so the title bar's
  // gradient shows right of it.
  const Rect window = OnScreen();
  const auto right_of_the_logo = [&] {
    return desktop::ScreenColorAt(window.left + 2 + 200, window.top + 2);
  };
  EXPECT_TRUE(Eventually(right_of_the_logo, Eq(0x800000u)));
  form_->LoadGame(205, server_.Url("/game"));
  EXPECT_EQ(form_->Panel4.Width(), 146);
  EXPECT_TRUE(Eventually(right_of_the_logo, Ne(0x800000u)));
}

TEST_F(GameWindowTest, MinimiseAndMenuButtons) {
  CreateAndShow();
  const Rect minimise = ScreenRect(form_->GraphicControl13.widget());
  const Rect menu = ScreenRect(form_->GraphicControl14.widget());
  PointAt(menu.left + 15, menu.top + 15);
  Xdotool("click 1");
  GtkWidget* menu_window =
      gtk_widget_get_toplevel(GTK_WIDGET(form_->PopupMenu1.menu()));
  ASSERT_TRUE(RunUntil([&] { return form_->PopupMenu1.IsOpen(); }));
  ASSERT_TRUE(Eventually([&] { return ScreenRect(menu_window); },
                         AllOf(Field(&Rect::left, minimise.left - 150),
                               Field(&Rect::top, minimise.top + 20))));
  EXPECT_TRUE(gtk_widget_get_mapped(form_->N3.widget()));
  EXPECT_FALSE(gtk_widget_get_mapped(form_->N4.widget()));
  EXPECT_FALSE(gtk_widget_get_mapped(form_->N5.widget()));
  Xdotool("key Escape");
  ASSERT_TRUE(RunUntil([&] { return !form_->PopupMenu1.IsOpen(); }));

  PointAt(minimise.left + 15, minimise.top + 15);
  Xdotool("click 1");
  EXPECT_TRUE(RunUntil([&] {
    GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(form_->window()));
    return (gdk_window_get_state(window) & GDK_WINDOW_STATE_ICONIFIED) != 0;
  }));
  EXPECT_FALSE(form_->IsMaximized);
}

// The close button stops the browser and ends the process with status 0
// through the normal exit, whose handlers run.
TEST(GameWindowExitTest, CloseButtonEndsTheProcessWithStatusZero) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::atexit([] { std::fputs("exit handlers ran\n", stderr); });
        TForm2 form;
        Form2 = &form;
        form.DoCreate();
        form.Show();
        RunUntil([&] {
          GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(form.window()));
          return window && gdk_window_is_viewable(window) &&
                 ScreenRect(form.GraphicControl11.widget()).width == 30;
        });
        Settle();
        const Rect close = ScreenRect(form.GraphicControl11.widget());
        Xdotool("mousemove " + std::to_string(close.left + 15) + " " +
                std::to_string(close.top + 15) + " click 1");
        RunUntil([] { return false; }, 60000);
        std::quick_exit(3);
      },
      testing::ExitedWithCode(0), "exit handlers ran");
}

}  // namespace
