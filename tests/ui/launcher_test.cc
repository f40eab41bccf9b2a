// The launcher window for real: its artwork and shape on an X screen, the
// log-in page in the real engine served from 127.0.0.1, input from xdotool.
#include "launcher/EnterForm.h"

#include <gtest/gtest.h>
#include <webkit2/webkit2.h>

#include <memory>
#include <string>

#include "channels/channel_id.h"
#include "channels/channel_table.h"
#include "platform/application.h"
#include "tests/support/main_loop.h"
#include "tests/support/page_probe.h"
#include "tests/support/page_server.h"
#include "tests/support/x_input.h"

namespace {

using test_support::Evaluate;
using test_support::PageServer;
using test_support::RunFor;
using test_support::RunUntil;
using test_support::Xdotool;

constexpr char kPageBackground[] = "rgb(14, 9, 5)";

std::string LongPage(const std::string& doctype, const std::string& title) {
  return doctype + "<html><head><title>" + title +
         "</title></head><body><div style='height:3000px;width:3000px'>"
         "log in</div></body></html>";
}

class LauncherTest : public testing::Test {
 protected:
  // Creates the launcher as the entry does, but for `channel`.
  void Create(std::int32_t channel) {
    form_ = std::make_unique<TForm1>();
    Form1 = form_.get();
    launcher::channel_id = channel;
    form_->DoCreate();
    form_->Show();
    ASSERT_TRUE(RunUntil([this] { return Origin().first != 0; }));
    // Input before the first frame is drawn may miss its target.
    test_support::Settle();
    RunFor(300);
  }

  void TearDown() override {
    Xdotool("mousemove 1900 1060");
    platform::Application::Get().SetOnMessage(nullptr);
    form_.reset();
    RunFor(50);
  }

  GtkWidget* View() const { return form_->WebBrowser1.widget(); }

  std::string Page(const std::string& script) const {
    return Evaluate(View(), script);
  }

  bool WaitForPage(const std::string& script, const std::string& value) {
    return RunUntil([&] { return Page(script) == value; });
  }

  std::pair<int, int> Origin() const {
    GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(form_->window()));
    int x = 0;
    int y = 0;
    if (window && gdk_window_is_viewable(window)) {
      gdk_window_get_origin(window, &x, &y);
    }
    return {x, y};
  }

  // Moves the pointer to a point of the launcher, in its coordinates.
  void PointAt(int x, int y) {
    const auto [left, top] = Origin();
    Xdotool("mousemove " + std::to_string(left + x) + " " +
            std::to_string(top + y));
  }

  PageServer server_;
  std::unique_ptr<TForm1> form_;
};

TEST_F(LauncherTest, ConstructorSetsTheLauncherState) {
  TForm1 form;
  EXPECT_EQ(launcher::channel_id, channels::kBuildChannelId);
  EXPECT_TRUE(launcher::first_navigation);
  EXPECT_FALSE(launcher::game_started);
  EXPECT_EQ(form.Caption(), "Zerikath");
}

// The log-in page may answer slowly: meanwhile the player sees the dark
// placeholder, then the page on the launcher's background.
TEST_F(LauncherTest, PlaceholderShowsWhileTheLogInPageIsHeldBack) {
  server_.Page("/login", LongPage("", "Log in"));
  server_.Hold("/login");
  Create(0);
  // The log-in navigation follows the first blank page at once, as for a
  // channel of the table.
  form_->WebBrowser1.Navigate(server_.Url("/login"));
  ASSERT_TRUE(RunUntil([&] { return server_.Holding("/login"); }))
      << server_.requests().size() << " " << form_->WebBrowser1.LocationURL();
  EXPECT_TRUE(WaitForPage("document.body.innerText", "loading……"))
      << Page("location.href + document.documentElement.outerHTML");
  EXPECT_EQ(Page("getComputedStyle(document.body).backgroundColor"),
            kPageBackground);
  EXPECT_EQ(Page("document.querySelector('font').color"), "#cccccc");
  EXPECT_FALSE(launcher::first_navigation);

  server_.Release("/login");
  EXPECT_TRUE(WaitForPage("document.title", "Log in"));
  EXPECT_TRUE(WaitForPage("getComputedStyle(document.body).backgroundColor",
                          kPageBackground));
  // Only the first blank page gets the loading text.
  form_->WebBrowser1.Navigate("about:blank");
  EXPECT_TRUE(WaitForPage("location.href", "about:blank"));
  RunFor(200);
  EXPECT_EQ(Page("document.body ? document.body.innerText : ''"), "");
}

TEST_F(LauncherTest, PageFillsExactlyTheVisibleAreaOfItsPanel) {
  server_.Page("/login", LongPage("<!DOCTYPE html>", "Log in"));
  Create(0);
  GtkAllocation allocation;
  for (const bool completed : {false, true}) {
    if (completed) {
      form_->WebBrowser1.Navigate(server_.Url("/login"));
      ASSERT_TRUE(WaitForPage("document.readyState", "complete"));
      RunFor(100);
    }
    gtk_widget_get_allocation(View(), &allocation);
    EXPECT_EQ(allocation.x, 0) << completed;
    EXPECT_EQ(allocation.y, 0) << completed;
    EXPECT_EQ(allocation.width, 675) << completed;
    EXPECT_EQ(allocation.height, 360) << completed;
  }
}

// Scroll bars go on the root element in standards mode and on the body in
// quirks mode, once the page is complete; a later title change hides them
// again if the page brought them back.
TEST_F(LauncherTest, ScrollBarsAreHiddenOnTheRightElement) {
  struct Case {
    const char* doctype;
    const char* hidden;
    const char* other;
  };
  const Case cases[] = {
      {"<!DOCTYPE html>", "document.documentElement", "document.body"},
      {"", "document.body", "document.documentElement"},
  };
  Create(0);
  for (const Case& c : cases) {
    server_.Page("/login", LongPage(c.doctype, "Log in"));
    form_->WebBrowser1.Navigate(server_.Url("/login"));
    const std::string hidden = std::string(c.hidden) + ".style.overflow";
    ASSERT_TRUE(WaitForPage(hidden, "hidden")) << c.doctype;
    EXPECT_EQ(Page(std::string(c.other) + ".style.overflow"), "");

    Page(hidden + "=''");
    Page("document.title=''");
    RunFor(200);
    EXPECT_EQ(Page(hidden), "") << "an empty title changes nothing";
    Page("document.title='Welcome'");
    EXPECT_TRUE(WaitForPage(hidden, "hidden")) << c.doctype;
  }
}

// Ctrl+N and right clicks never reach the page; other input does.
TEST_F(LauncherTest, FilterKeepsCtrlNAndRightClicksFromThePage) {
  server_.Page("/login",
               "<html><body style='margin:0'><input id=name "
               "style='width:600px;height:300px'><script>"
               "window.seen=[];"
               "for (const type of ['keydown','mousedown','contextmenu'])"
               " addEventListener(type, e => seen.push(type + ':' +"
               " (e.key || e.button) + (e.ctrlKey ? '+ctrl' : '')), true);"
               "</script></body></html>");
  Create(0);
  form_->WebBrowser1.Navigate(server_.Url("/login"));
  ASSERT_TRUE(WaitForPage("document.readyState", "complete"));
  PointAt(370 + 100, 195 + 100);
  Xdotool("click 1");
  test_support::Settle();
  for (const char* keys : {"ctrl+b", "ctrl+n", "Menu", "shift+F10", "x"}) {
    Xdotool(std::string("key ") + keys);
  }
  Xdotool("click 3");
  test_support::Settle();
  RunFor(300);
  EXPECT_EQ(Page("seen.join(' ')"),
            "mousedown:0 keydown:Control+ctrl keydown:b+ctrl "
            "keydown:Control+ctrl keydown:Shift keydown:x");
}

// The site button of this build's channel runs its pop-up script, and a
// pop-up opened from the log-in page carries the page's session.
TEST_F(LauncherTest, PopupLinksOpenAWindowWithTheSession) {
  server_.Route("/login", test_support::PageResponse{
                              200,
                              "text/html",
                              "<title>Log in</title>",
                              {{"Set-Cookie", "sid=abc; Path=/"}}});
  server_.Page("/site", "<title>Site</title>");
  Create(0);
  form_->WebBrowser1.Navigate(server_.Url("/login"));
  ASSERT_TRUE(WaitForPage("document.readyState", "complete"));

  form_->RunScript(channels::PopupScript(server_.Url("/site")));
  ASSERT_TRUE(RunUntil([&] { return !server_.RequestsTo("/site").empty(); }));
  EXPECT_EQ(server_.RequestsTo("/site")[0].Header("Cookie"), "sid=abc");
  ASSERT_TRUE(
      RunUntil([] { return test_support::PopupWindows().size() == 1; }));

  const std::optional<channels::LinkCell> site = channels::FindLink(
      channels::kBuildChannelId, channels::LinkColumn::kSite);
  ASSERT_TRUE(site);
  ASSERT_EQ(site->method, channels::OpenMethod::kPopupScript);
  // Out of the way of the launcher's buttons.
  gtk_window_close(test_support::PopupWindows()[0]);
  ASSERT_TRUE(RunUntil([] { return test_support::PopupWindows().empty(); }));
  launcher::channel_id = channels::kBuildChannelId;
  PointAt(448 + 65, 119 + 30);
  Xdotool("click 1");
  ASSERT_TRUE(
      RunUntil([] { return test_support::PopupWindows().size() == 1; }));
  GtkWidget* view = test_support::PopupView(test_support::PopupWindows()[0]);
  EXPECT_TRUE(RunUntil([&] {
    const char* uri = webkit_web_view_get_uri(WEBKIT_WEB_VIEW(view));
    return uri && std::string(uri) == site->address;
  })) << site->address;
}

TEST_F(LauncherTest, AddressBoxModeLoadsTheTypedAddress) {
  server_.Page("/typed", "<title>Typed</title>");
  Create(0);
  EXPECT_TRUE(form_->Edit1.Visible());
  EXPECT_TRUE(form_->Button1.Visible());
  form_->Edit1.SetText(server_.Url("/typed"));
  PointAt(492 + 40, 582 + 12);
  Xdotool("click 1");
  EXPECT_TRUE(WaitForPage("document.title", "Typed"));

  // Nonsense and nothing end on the engine's error page, or nowhere.
  for (const char* typed : {"", "http://[::1", "nonsense"}) {
    form_->Edit1.SetText(typed);
    Xdotool("click 1");
    RunFor(300);
  }
  EXPECT_TRUE(form_->Visible());
}

TEST_F(LauncherTest, AddressBoxIsHiddenForTableChannels) {
  Create(channels::kBuildChannelId);
  EXPECT_FALSE(form_->Edit1.Visible());
  EXPECT_FALSE(form_->Button1.Visible());
  const channels::ChannelRow* row =
      channels::FindChannel(channels::kBuildChannelId);
  ASSERT_TRUE(row);
  EXPECT_TRUE(RunUntil([&] {
    return form_->WebBrowser1.LocationURL() == std::string(row->login);
  }));
}

// The artwork is the launcher's title bar: dragging it moves the window;
// dragging in the page or on a button does not.
TEST_F(LauncherTest, DraggingTheArtworkMovesTheWindow) {
  server_.Page("/login", "<body>log in</body>");
  Create(0);
  form_->WebBrowser1.Navigate(server_.Url("/login"));
  ASSERT_TRUE(WaitForPage("document.readyState", "complete"));
  const auto drag = [&](int x, int y) {
    // The window is moved by the window manager while the button is down,
    // so each step must reach us before the next is made.
    PointAt(x, y);
    Xdotool("mousedown 1");
    test_support::Settle();
    for (int step = 1; step <= 10; ++step) {
      Xdotool("mousemove_relative -- 10 5");
      test_support::Settle();
    }
    Xdotool("mouseup 1");
    test_support::Settle();
    RunFor(300);
  };
  struct Case {
    const char* what;
    int x;
    int y;
    bool moves;
  };
  const Case cases[] = {
      {"the page", 370 + 300, 195 + 200, false},
      {"a link button", 448 + 65, 119 + 30, false},
      {"the artwork's banner", 600, 60, true},
  };
  for (const Case& c : cases) {
    const auto before = Origin();
    drag(c.x, c.y);
    const auto after = Origin();
    if (c.moves) {
      EXPECT_EQ(after.first - before.first, 100) << c.what;
      EXPECT_EQ(after.second - before.second, 50) << c.what;
    } else {
      EXPECT_EQ(after, before) << c.what;
    }
  }
}

// Over a patterned desktop, the launcher shows its artwork and the page, and
// the desktop shows through, and takes presses, wherever the artwork is
// transparent and in the strip to its right.
TEST_F(LauncherTest, TransparentPartsShowAndPassOnTheDesktop) {
  GtkWidget* desktop = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_decorated(GTK_WINDOW(desktop), FALSE);
  // A desktop window stays below the others when pressed.
  gtk_window_set_type_hint(GTK_WINDOW(desktop), GDK_WINDOW_TYPE_HINT_DESKTOP);
  gtk_window_move(GTK_WINDOW(desktop), 0, 0);
  gtk_window_set_default_size(GTK_WINDOW(desktop), 1920, 1080);
  gtk_widget_set_app_paintable(desktop, TRUE);
  g_signal_connect(
      desktop, "draw", G_CALLBACK(+[](GtkWidget*, cairo_t* cr, gpointer) {
        for (int y = 0; y < 1080; y += 20) {
          for (int x = 0; x < 1920; x += 20) {
            const bool light = ((x + y) / 20) % 2 == 0;
            cairo_set_source_rgb(cr, light ? 0.2 : 0.3, light ? 0.5 : 0.6, 0.4);
            cairo_rectangle(cr, x, y, 20, 20);
            cairo_fill(cr);
          }
        }
        return FALSE;
      }),
      nullptr);
  int presses = 0;
  gtk_widget_add_events(desktop, GDK_BUTTON_PRESS_MASK);
  g_signal_connect(desktop, "button-press-event",
                   G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer count) {
                     ++*static_cast<int*>(count);
                     return TRUE;
                   }),
                   &presses);
  gtk_widget_show(desktop);
  RunFor(300);

  server_.Page("/login", "<body style='background:#fff'>log in</body>");
  Create(0);
  form_->WebBrowser1.Navigate(server_.Url("/login"));
  ASSERT_TRUE(WaitForPage("document.readyState", "complete"));
  RunFor(500);
  test_support::SaveScreenshot("launcher_over_desktop");

  const auto [left, top] = Origin();
  // The top-left corner of the artwork, the bare strip and the bottom rows
  // are transparent: presses there reach the desktop.
  for (const auto& [x, y] : {std::pair{2, 2}, {1125, 300}, {600, 690}}) {
    const int before = presses;
    Xdotool("mousemove " + std::to_string(left + x) + " " +
            std::to_string(top + y) + " click 1");
    test_support::Settle();
    EXPECT_EQ(presses, before + 1) << x << "," << y;
  }
  // The page area shows the page, not the desktop.
  EXPECT_EQ(test_support::ScreenColorAt(left + 370 + 300, top + 195 + 200),
            0x0e0905u);
  gtk_widget_destroy(desktop);
}

}  // namespace
