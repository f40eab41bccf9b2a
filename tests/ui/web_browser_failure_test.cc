// Loads that fail and pages whose process goes away: the browser's own pages
// stand in for them, and the browser goes on, against the real engine.
#include "browser/web_browser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/browser_host.h"
#include "tests/support/main_loop.h"
#include "tests/support/page_probe.h"
#include "tests/support/page_server.h"

namespace {

using test_support::BrowserHost;
using test_support::HtmlPage;
using test_support::PageServer;
using test_support::RunUntil;
using testing::ElementsAre;
using Kind = test_support::BrowserEvent::Kind;

// An address on the loopback where nothing listens.
std::string RefusedAddress() {
  const auto closed = std::make_unique<PageServer>();
  return closed->Url("/login");
}

class WebBrowserFailureTest : public testing::Test {
 protected:
  PageServer server_;
};

TEST_F(WebBrowserFailureTest, CrashedPageShowsRecoveryAndOtherViewsGoOn) {
  server_.Page("/game", HtmlPage("Game", "<p>game</p>"));
  server_.Page("/other", HtmlPage("Other", "<p>other</p>"));
  BrowserHost crashing;
  BrowserHost other;
  ASSERT_TRUE(crashing.Load(server_.Url("/game")));
  ASSERT_TRUE(other.Load(server_.Url("/other")));
  crashing.Take();

  test_support::TerminateWebProcess(crashing.view());
  ASSERT_TRUE(crashing.WaitForDocument());
  EXPECT_EQ(crashing.Evaluate("document.title"), "This page stopped working");
  EXPECT_EQ(crashing.browser().LocationURL(), server_.Url("/game"));
  EXPECT_EQ(crashing.Count(Kind::kBefore), 0);
  EXPECT_THAT(crashing.Texts(Kind::kNavigateComplete),
              ElementsAre(server_.Url("/game")));
  EXPECT_EQ(crashing.Evaluate("document.getElementById('reload').href"),
            server_.Url("/game"));

  // The other window never noticed.
  EXPECT_EQ(other.Evaluate("document.title"), "Other");
  ASSERT_TRUE(other.Load(server_.Url("/game")));
  EXPECT_EQ(other.Evaluate("document.title"), "Game");

  // The recovery page's link loads the page again, as a navigation of the
  // page's own.
  server_.ClearRequests();
  crashing.browser().ExecScript("document.getElementById('reload').click()");
  ASSERT_TRUE(crashing.WaitForDocument());
  EXPECT_EQ(crashing.Evaluate("document.title"), "Game");
  EXPECT_THAT(crashing.Texts(Kind::kBefore), ElementsAre(server_.Url("/game")));
}

// A load that fails shows the browser's error page in its place: the
// window sees it complete at the address it asked for, and nothing retries.
TEST_F(WebBrowserFailureTest, FailedLoadShowsTheErrorPage) {
  for (const std::string& address :
       {RefusedAddress(), std::string("http://no-such-host.invalid/login")}) {
    BrowserHost host;
    ASSERT_TRUE(host.Load(address)) << address;
    EXPECT_EQ(host.Evaluate("document.title"), "This page could not be loaded")
        << address;
    EXPECT_NE(host.Evaluate("document.querySelector('main p').textContent"), "")
        << address;
    EXPECT_EQ(host.browser().LocationURL(), address);
    EXPECT_THAT(host.Texts(Kind::kBefore), ElementsAre(address));
    EXPECT_THAT(host.Texts(Kind::kNavigateComplete), ElementsAre(address));
    EXPECT_EQ(host.Evaluate("document.getElementById('reload').href"), address);
  }
}

// Addresses the engine cannot use: each either starts no navigation at all
// or ends, like any failed load, on the error page; the browser goes on.
TEST_F(WebBrowserFailureTest, BadAddressesDoNotBreakTheBrowser) {
  struct Case {
    const char* address;
    bool navigates;
  };
  server_.Page("/page", HtmlPage("Page", ""));
  for (const Case& c :
       {Case{"", false}, Case{"http://[bad", true},
        Case{"no-such-scheme://x/y", true}, Case{"not an address at all", true},
        Case{"http://", true}, Case{"client://loadgame|", true}}) {
    BrowserHost host;
    host.browser().Navigate(c.address);
    if (c.navigates) {
      ASSERT_TRUE(host.WaitForDocument()) << c.address;
      EXPECT_EQ(host.Count(Kind::kBefore), 1) << c.address;
      EXPECT_EQ(host.Evaluate("document.title"),
                "This page could not be loaded")
          << c.address;
      host.Take();
    }
    // The next load is the first thing the window hears of since.
    ASSERT_TRUE(host.Load(server_.Url("/page"))) << c.address;
    EXPECT_EQ(host.Evaluate("document.title"), "Page") << c.address;
    EXPECT_EQ(host.Texts(Kind::kBefore).front(), server_.Url("/page"))
        << c.address;
  }
}

}  // namespace
