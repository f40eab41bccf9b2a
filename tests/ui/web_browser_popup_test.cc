// Popup windows: window.open from the page or the window's own script opens
// a separate window with the session, against the real engine.
#include "browser/web_browser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/application.h"
#include "tests/support/browser_host.h"
#include "tests/support/desktop/screen_capture.h"
#include "tests/support/eventually.h"
#include "tests/support/main_loop.h"
#include "tests/support/page_probe.h"
#include "tests/support/page_server.h"

namespace {

using test_support::BrowserHost;
using test_support::Evaluate;
using test_support::HtmlPage;
using test_support::PageResponse;
using test_support::PageServer;
using test_support::PopupView;
using test_support::PopupWindows;
using test_support::RunUntil;
using test_support::ServedRequest;
using testing::HasSubstr;
using Kind = test_support::BrowserEvent::Kind;

class WebBrowserPopupTest : public testing::Test {
 protected:
  PageServer server_;
};

// window.open opens a separate window with the session, from the page's own
// script and from the window's; the popup can open another and can close
// itself.
TEST_F(WebBrowserPopupTest, WindowOpenMakesAPopupWithTheSession) {
  PageResponse login;
  login.body = HtmlPage("Logged in", "");
  login.headers = {{"Set-Cookie", "sid=s3ss10n; Path=/"}};
  server_.Route("/login", login);
  server_.Page("/portal",
               HtmlPage("Portal",
                        "<a id=\"open\" href=\"#\" onclick=\"window.open("
                        "'/popup?by=page', 'pay', 'width=320,height=240'); "
                        "return false\">open</a>"));
  server_.Page("/popup",
               HtmlPage("Recharge",
                        "<a id=\"more\" href=\"#\" onclick=\"window."
                        "open('/popup?by=popup'); return false\">m</a>"));
  BrowserHost host;
  ASSERT_TRUE(host.Load(server_.Url("/login")));
  ASSERT_TRUE(host.Load(server_.Url("/portal")));
  ASSERT_TRUE(PopupWindows().empty());

  struct Case {
    const char* label;
    const char* script;
    const char* query;
  };
  for (const Case& c :
       {Case{"page script", "document.getElementById('open').click()",
             "by=page"},
        Case{"our script", "window.open('/popup?by=us', '_blank')", "by=us"}}) {
    server_.ClearRequests();
    host.browser().ExecScript(c.script);
    ASSERT_TRUE(RunUntil([&] { return PopupWindows().size() == 1; }))
        << c.label;
    GtkWindow* popup = PopupWindows()[0];
    ASSERT_TRUE(RunUntil([&] {
      return server_.LastRequestTo("/popup").has_value();
    })) << c.label;
    const ServedRequest served = *server_.LastRequestTo("/popup");
    EXPECT_EQ(served.query, c.query) << c.label;
    EXPECT_THAT(served.Header("Cookie").value_or(""), HasSubstr("sid=s3ss10n"))
        << c.label;
    // Title: the page's, with the site and a mark for plain http.
    const std::string host_port = "127.0.0.1:" + std::to_string(server_.port());
    ASSERT_TRUE(RunUntil([&] {
      const char* title = gtk_window_get_title(popup);
      return title && std::string(title).find("Recharge") == 0;
    })) << c.label;
    EXPECT_EQ(std::string(gtk_window_get_title(popup)),
              "Recharge \u2014 Not secure: " + host_port);
    EXPECT_FALSE(platform::Application::Get().IsFormWindow(GTK_WIDGET(popup)));
    // The opener's events are not the popup's.
    EXPECT_THAT(host.Texts(Kind::kBefore),
                testing::Not(testing::Contains(testing::HasSubstr("/popup"))));

    if (std::string(c.label) == "page script") {
      int width = 0;
      int height = 0;
      gtk_window_get_size(popup, &width, &height);
      EXPECT_EQ(width, 320);
      EXPECT_EQ(height, 240);
      // A popup opens popups of its own.
      RunUntil([&] {
        return Evaluate(PopupView(popup), "document.readyState") == "complete";
      });
      Evaluate(PopupView(popup), "document.getElementById('more').click()");
      ASSERT_TRUE(RunUntil([&] { return PopupWindows().size() == 2; }));
      ASSERT_TRUE(RunUntil([&] {
        for (const ServedRequest& r : server_.RequestsTo("/popup")) {
          if (r.query == "by=popup") {
            return true;
          }
        }
        return false;
      }));
      for (GtkWindow* window : PopupWindows()) {
        if (window != popup) {
          Evaluate(PopupView(window), "window.close()");
        }
      }
      ASSERT_TRUE(RunUntil([&] { return PopupWindows().size() == 1; }));
    }
    // window.close() closes it.
    Evaluate(PopupView(popup), "window.close()");
    ASSERT_TRUE(RunUntil([&] { return PopupWindows().empty(); })) << c.label;
  }
}

// A page opens windows only in answer to the player: twenty asked for from
// its load handler open none (window.open gives the page nothing back, as it
// gives a window once one opens), while the window's own script still opens
// its popup.
TEST_F(WebBrowserPopupTest, APageOpensNoWindowWithoutThePlayer) {
  server_.Page("/flood",
               HtmlPage("Flood",
                        "<script>onload = () => { let opened = 0;"
                        " for (let i = 0; i < 20; ++i) {"
                        "   if (window.open('/popup?n=' + i)) ++opened; }"
                        " document.title = 'opened ' + opened; };</script>"));
  server_.Page("/popup", HtmlPage("Popup", ""));
  BrowserHost host;
  ASSERT_TRUE(host.Load(server_.Url("/flood")));
  ASSERT_TRUE(host.WaitForTitle("opened 0"));
  EXPECT_TRUE(PopupWindows().empty());

  host.browser().ExecScript("window.open('/popup?by=us')");
  ASSERT_TRUE(RunUntil([] { return PopupWindows().size() == 1; }));
  ASSERT_TRUE(
      RunUntil([&] { return server_.LastRequestTo("/popup").has_value(); }));
  EXPECT_EQ(server_.RequestsTo("/popup").size(), 1u);
  EXPECT_EQ(server_.LastRequestTo("/popup")->query, "by=us");
  Evaluate(PopupView(PopupWindows()[0]), "window.close()");
  ASSERT_TRUE(RunUntil([] { return PopupWindows().empty(); }));
}

// A popup never starts full screen, whatever its page asks: it shows at the
// size asked for, with its title in view.
TEST_F(WebBrowserPopupTest, APopupIgnoresTheFullScreenFeature) {
  server_.Page("/portal", HtmlPage("Portal", ""));
  server_.Page("/popup", HtmlPage("Popup", ""));
  BrowserHost host;
  ASSERT_TRUE(host.Load(server_.Url("/portal")));
  host.browser().ExecScript(
      "window.open('/popup', '_blank', 'width=320,height=240,fullscreen=yes')");
  ASSERT_TRUE(RunUntil([] { return PopupWindows().size() == 1; }));
  GtkWindow* popup = PopupWindows()[0];
  const auto state = [popup] {
    GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(popup));
    if (!window || !gtk_widget_get_mapped(GTK_WIDGET(popup))) {
      return std::string("unmapped");
    }
    const int width = gdk_window_get_width(window);
    const int height = gdk_window_get_height(window);
    const bool full =
        gdk_window_get_state(window) & GDK_WINDOW_STATE_FULLSCREEN;
    return std::to_string(width) + "x" + std::to_string(height) +
           (full ? " full screen" : "");
  };
  EXPECT_TRUE(test_support::Eventually(state, testing::Eq("320x240")));
  Evaluate(PopupView(popup), "window.close()");
  ASSERT_TRUE(RunUntil([] { return PopupWindows().empty(); }));
}

// A popup is a browser window of its own: a page without a background shows
// the engine's white there, whatever colour the opener's window gives its
// view.
TEST_F(WebBrowserPopupTest, PopupsKeepTheEngineDefaultBackground) {
  server_.Page("/portal", HtmlPage("Portal", ""));
  server_.Page("/popup", HtmlPage("Popup", "<p>text</p>"));
  BrowserHost host;
  host.browser().SetBackgroundColor(0x0e0905);
  ASSERT_TRUE(host.Load(server_.Url("/portal")));
  host.browser().ExecScript(
      "window.open('/popup', '_blank', 'width=300,height=200')");
  ASSERT_TRUE(RunUntil([] { return PopupWindows().size() == 1; }));
  GtkWidget* view = PopupView(PopupWindows()[0]);
  ASSERT_TRUE(RunUntil(
      [&] { return Evaluate(view, "document.readyState") == "complete"; }));
  ASSERT_TRUE(RunUntil([&] {
    const auto [x, y] = desktop::ScreenOrigin(view);
    return desktop::ScreenColorAt(x + 250, y + 150) == 0xffffffu;
  }));
  Evaluate(view, "window.close()");
  ASSERT_TRUE(RunUntil([] { return PopupWindows().empty(); }));
}

}  // namespace
