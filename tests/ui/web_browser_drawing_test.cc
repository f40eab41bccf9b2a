// What the view shows, read back from the screen: behind and between pages,
// a window's own colour, or black until the first page, or the engine's
// white; and the first page even when it began before its window was shown.
#include "browser/web_browser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "tests/support/browser_host.h"
#include "tests/support/desktop/screen_capture.h"
#include "tests/support/eventually.h"
#include "tests/support/main_loop.h"
#include "tests/support/page_server.h"
#include "tests/support/screen_colours.h"

namespace {

using test_support::BrowserHost;
using test_support::ColourName;
using test_support::Eventually;
using test_support::HtmlPage;
using test_support::PageServer;
using test_support::RunUntil;
using testing::ElementsAre;
using testing::Eq;

constexpr std::uint32_t kLauncherColour = 0x0e0905;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xffffff;
// A page draws a square of this colour in its corner: once the square is on
// screen, so is the rest of that page.
constexpr std::uint32_t kMarkerColour = 0xcc3333;
constexpr char kMarker[] =
    "<div style=\"position:fixed;left:0;top:0;width:16px;height:16px;"
    "background:#cc3333\"></div>";

// The colour on screen at (x, y) of the host's view.
std::string ShownAt(BrowserHost& host, int x, int y) {
  const auto [left, top] = desktop::ScreenOrigin(host.view());
  return ColourName(desktop::ScreenColorAt(left + x, top + y));
}

// The colour on screen in the middle of the host's view.
std::string Shown(BrowserHost& host) {
  return ShownAt(host, 320, 300);
}

testing::AssertionResult Shows(BrowserHost& host, std::uint32_t rgb) {
  return Eventually([&] { return Shown(host); }, Eq(ColourName(rgb)));
}

// Waits until the page in the host's view has drawn its marker.
testing::AssertionResult ShowsMarker(BrowserHost& host) {
  return Eventually([&] { return ShownAt(host, 8, 8); },
                    Eq(ColourName(kMarkerColour)));
}

// Puts the marker on the page the host shows, one the test does not serve.
void AddMarker(BrowserHost& host) {
  host.Evaluate(std::string("document.body.insertAdjacentHTML('beforeend', '") +
                kMarker + "')");
}

// The colours the middle of a view shows, read at each tick of its window's
// frame clock while the watch lasts: whatever draws the view, a colour that
// stays on screen for a frame is among them.
class ColourWatch {
 public:
  explicit ColourWatch(BrowserHost& host) : host_(host) {
    tick_ = gtk_widget_add_tick_callback(
        host.view(),
        [](GtkWidget*, GdkFrameClock*, gpointer self) -> gboolean {
          auto* watch = static_cast<ColourWatch*>(self);
          watch->seen_.insert(Shown(watch->host_));
          ++watch->readings_;
          return G_SOURCE_CONTINUE;
        },
        this, nullptr);
  }
  ColourWatch(const ColourWatch&) = delete;
  ColourWatch& operator=(const ColourWatch&) = delete;
  ~ColourWatch() { gtk_widget_remove_tick_callback(host_.view(), tick_); }

  // Waits for one more reading, so that what shows now is among them.
  void ReadNow() {
    const int readings = readings_;
    ASSERT_TRUE(RunUntil([&] { return readings_ > readings; }));
  }

  const std::set<std::string>& seen() const { return seen_; }

 private:
  BrowserHost& host_;
  guint tick_ = 0;
  int readings_ = 0;
  std::set<std::string> seen_;
};

class WebBrowserDrawingTest : public testing::Test {
 protected:
  WebBrowserDrawingTest() {
    // Pages that draw nothing of their own where the view is read.
    server_.Page("/bare",
                 HtmlPage("Bare", std::string("<p>text</p>") + kMarker));
    server_.Page("/slow",
                 HtmlPage("Slow", std::string("<p>text</p>") + kMarker));
    server_.Page("/blue", HtmlPage("Blue",
                                   "<style>html{background:#3366cc}"
                                   "</style>"));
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
// background, and stays while the next page loads: at every frame from the
// blank page to the next page's first.
TEST_F(WebBrowserDrawingTest, WindowColourShowsBehindPagesAndBetweenThem) {
  BrowserHost host;
  host.browser().SetBackgroundColor(kLauncherColour);
  ASSERT_TRUE(host.Load("about:blank"));
  EXPECT_TRUE(Shows(host, kLauncherColour));
  {
    ColourWatch watch(host);
    LoadHeldBack(host);
    watch.ReadNow();
    server_.Release("/slow");
    ASSERT_TRUE(host.WaitForDocument());
    EXPECT_TRUE(ShowsMarker(host));
    watch.ReadNow();
    EXPECT_EQ(Shown(host), ColourName(kLauncherColour));
    EXPECT_THAT(watch.seen(), ElementsAre(ColourName(kLauncherColour)));
  }
}

// The game window: black until its first page, blank ones aside, has
// committed, at every frame; then a page without a background is white, as
// in a browser, a blank one too.
TEST_F(WebBrowserDrawingTest, BlackUntilTheFirstPageThenTheEngineDefault) {
  BrowserHost host;
  host.browser().SetBackgroundColorUntilFirstPage(kBlack);
  ASSERT_TRUE(host.Load("about:blank"));
  EXPECT_TRUE(Shows(host, kBlack));
  {
    ColourWatch watch(host);
    LoadHeldBack(host);
    watch.ReadNow();
    EXPECT_THAT(watch.seen(), ElementsAre(ColourName(kBlack)));
  }
  server_.Release("/slow");
  ASSERT_TRUE(host.WaitForDocument());
  EXPECT_TRUE(Shows(host, kWhite));
  ColourWatch watch(host);
  ASSERT_TRUE(host.Load("about:blank"));
  AddMarker(host);
  EXPECT_TRUE(ShowsMarker(host));
  watch.ReadNow();
  EXPECT_EQ(Shown(host), ColourName(kWhite));
  EXPECT_THAT(watch.seen(), ElementsAre(ColourName(kWhite)));
}

TEST_F(WebBrowserDrawingTest, WithoutAColourTheEngineDefaultShows) {
  BrowserHost host;
  ASSERT_TRUE(host.Load(server_.Url("/bare")));
  EXPECT_TRUE(ShowsMarker(host));
  EXPECT_EQ(Shown(host), ColourName(kWhite));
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
    EXPECT_TRUE(Shows(host, 0x3366cc)) << page;
  }
}

}  // namespace
