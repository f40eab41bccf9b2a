// What the view shows, read back from the screen: behind and between pages,
// a window's own colour, or black until the first page, or the engine's
// white; and the first page even when it began before its window was shown.
#include "browser/web_browser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/support/browser_host.h"
#include "tests/support/main_loop.h"
#include "tests/support/page_server.h"
#include "tests/support/x_input.h"

namespace {

using test_support::BrowserHost;
using test_support::HtmlPage;
using test_support::PageServer;
using test_support::RunUntil;

constexpr std::uint32_t kLauncherColour = 0x0e0905;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xffffff;

class WebBrowserDrawingTest : public testing::Test {
 protected:
  WebBrowserDrawingTest() {
    // A page that draws nothing of its own where the view is read.
    server_.Page("/bare", HtmlPage("Bare", "<p>text</p>"));
    server_.Page("/slow", HtmlPage("Slow", "<p>text</p>"));
    server_.Page("/blue", HtmlPage("Blue",
                                   "<style>html{background:#3366cc}"
                                   "</style>"));
  }

  // The colour on screen in the middle of the host's view.
  static std::uint32_t Shown(BrowserHost& host) {
    const auto [x, y] = test_support::ScreenOrigin(host.view());
    return test_support::ScreenColorAt(x + 320, y + 300);
  }

  static bool Shows(BrowserHost& host, std::uint32_t rgb) {
    return RunUntil([&] { return Shown(host) == rgb; });
  }

  // Holds the next page back, so that what shows meanwhile can be read.
  void LoadHeldBack(BrowserHost& host) {
    server_.Hold("/slow");
    host.browser().Navigate(server_.Url("/slow"));
    ASSERT_TRUE(RunUntil([&] { return server_.Holding("/slow"); }));
  }

  PageServer server_;
};

// The launcher's colour shows in blank pages and behind pages that have no
// background, and stays while the next page loads.
TEST_F(WebBrowserDrawingTest, WindowColourShowsBehindPagesAndBetweenThem) {
  BrowserHost host;
  host.browser().SetBackgroundColor(kLauncherColour);
  ASSERT_TRUE(host.Load("about:blank"));
  EXPECT_TRUE(Shows(host, kLauncherColour)) << std::hex << Shown(host);
  LoadHeldBack(host);
  EXPECT_TRUE(Shows(host, kLauncherColour)) << std::hex << Shown(host);
  server_.Release("/slow");
  ASSERT_TRUE(host.WaitForDocument());
  EXPECT_TRUE(Shows(host, kLauncherColour)) << std::hex << Shown(host);
}

// The game window: black until its first page, blank ones aside, has
// committed; then a page without a background is white, as in a browser.
TEST_F(WebBrowserDrawingTest, BlackUntilTheFirstPageThenTheEngineDefault) {
  BrowserHost host;
  host.browser().SetBackgroundColorUntilFirstPage(kBlack);
  ASSERT_TRUE(host.Load("about:blank"));
  EXPECT_TRUE(Shows(host, kBlack)) << std::hex << Shown(host);
  LoadHeldBack(host);
  EXPECT_TRUE(Shows(host, kBlack)) << std::hex << Shown(host);
  server_.Release("/slow");
  ASSERT_TRUE(host.WaitForDocument());
  EXPECT_TRUE(Shows(host, kWhite)) << std::hex << Shown(host);
  ASSERT_TRUE(host.Load("about:blank"));
  EXPECT_TRUE(Shows(host, kWhite)) << std::hex << Shown(host);
}

TEST_F(WebBrowserDrawingTest, WithoutAColourTheEngineDefaultShows) {
  BrowserHost host;
  ASSERT_TRUE(host.Load(server_.Url("/bare")));
  EXPECT_TRUE(Shows(host, kWhite)) << std::hex << Shown(host);
}

// The windows ask for their first page before they are shown; it must be
// drawn once they are.
TEST_F(WebBrowserDrawingTest, FirstPageBegunBeforeTheWindowShowsIsDrawn) {
  for (const std::string& page :
       {std::string("about:blank"), server_.Url("/blue")}) {
    BrowserHost host(false);
    host.browser().SetBackgroundColor(kLauncherColour);
    host.browser().Navigate(page);
    if (page == "about:blank") {
      host.browser().OnNavigateComplete2 = [&](const std::string&) {
        host.browser().ExecScript(
            "document.documentElement.style.background = '#3366cc'");
      };
    }
    host.form().Show();
    EXPECT_TRUE(Shows(host, 0x3366cc))
        << page << ": " << std::hex << Shown(host);
  }
}

}  // namespace
