// How the browser orders the navigations it is asked for: the blank page
// that lands before the next load, the navigations that wait for it, and
// Stop, against the real engine.
#include "browser/web_browser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/support/browser_host.h"
#include "tests/support/main_loop.h"
#include "tests/support/page_server.h"

namespace {

using test_support::BrowserHost;
using test_support::Download;
using test_support::HtmlPage;
using test_support::PageServer;
using test_support::RunUntil;
using testing::ElementsAre;
using Kind = test_support::BrowserEvent::Kind;

class WebBrowserSequencingTest : public testing::Test {
 protected:
  WebBrowserSequencingTest() {
    server_.Page("/first", HtmlPage("First", ""));
    server_.Page("/next", HtmlPage("Next", ""));
    server_.Page("/last", HtmlPage("Last", ""));
  }

  // Loads one more page and waits for it: whatever the browser had left to
  // start would have started before it.
  void LoadLast(BrowserHost& host) {
    ASSERT_TRUE(host.Load(server_.Url("/last")));
    EXPECT_EQ(host.browser().LocationURL(), server_.Url("/last"));
  }

  PageServer server_;
};

TEST_F(WebBrowserSequencingTest, StopEndsALoadWithoutACompleteDocument) {
  BrowserHost host;
  ASSERT_TRUE(host.Load(server_.Url("/first")));
  server_.Hold("/next");
  host.browser().Navigate(server_.Url("/next"));
  ASSERT_TRUE(RunUntil([&] { return server_.Holding("/next"); }));

  host.Take();
  host.browser().Stop();
  ASSERT_TRUE(host.WaitForIdle());
  EXPECT_THAT(host.TakeWithoutTitles(), ElementsAre(Download()));
  EXPECT_EQ(host.browser().LocationURL(), server_.Url("/first"));

  // Its answer, when it comes, shows nowhere.
  server_.Release("/next");
  LoadLast(host);
  EXPECT_THAT(host.Texts(Kind::kNavigateComplete),
              ElementsAre(server_.Url("/last")));
}

// The hand-off blanks the launcher and stops it at once: the view must end
// on the blank page, not go back to the page before.
TEST_F(WebBrowserSequencingTest, BlankThenStopStaysBlank) {
  for (const bool loading : {false, true}) {
    BrowserHost host;
    ASSERT_TRUE(host.Load(server_.Url("/first")));
    if (loading) {
      server_.Hold("/next");
      host.browser().Navigate(server_.Url("/next"));
      ASSERT_TRUE(RunUntil([&] { return server_.Holding("/next"); }));
    }
    host.Take();

    host.browser().Navigate("about:blank");
    host.browser().Stop();
    ASSERT_TRUE(RunUntil([&] {
      return host.Count(Kind::kDocument) == 1 && !host.browser().Busy();
    })) << loading;
    EXPECT_EQ(host.browser().LocationURL(), "about:blank") << loading;
    EXPECT_EQ(host.Evaluate("location.href + document.title"), "about:blank")
        << loading;
    EXPECT_THAT(host.Texts(Kind::kNavigateComplete), ElementsAre("about:blank"))
        << loading;
    server_.Release("/next");
  }
}

// The close button while the log-in page waits for the blank page: the
// blank page lands and nothing starts after it.
TEST_F(WebBrowserSequencingTest,
       StopWhileANavigationWaitsLeavesNothingToStart) {
  BrowserHost host;
  host.browser().Navigate("about:blank");
  host.browser().Navigate(server_.Url("/next"));
  host.browser().Stop();
  ASSERT_TRUE(host.WaitForDocument());
  EXPECT_EQ(host.browser().LocationURL(), "about:blank");

  LoadLast(host);
  EXPECT_TRUE(server_.RequestsTo("/next").empty());
  EXPECT_THAT(host.Texts(Kind::kBefore),
              ElementsAre("about:blank", server_.Url("/last")));
}

TEST_F(WebBrowserSequencingTest, StopWhileLoadingLeavesNothingToStart) {
  BrowserHost host;
  ASSERT_TRUE(host.Load(server_.Url("/first")));
  host.Take();
  server_.Hold("/next");
  host.browser().Navigate("about:blank");
  host.browser().Navigate(server_.Url("/next"));
  ASSERT_TRUE(RunUntil([&] { return server_.Holding("/next"); }));
  host.browser().Stop();
  ASSERT_TRUE(host.WaitForIdle());
  EXPECT_EQ(host.browser().LocationURL(), "about:blank");
  server_.Release("/next");

  LoadLast(host);
  EXPECT_THAT(host.Texts(Kind::kNavigateComplete),
              ElementsAre("about:blank", server_.Url("/last")));
}

// Navigations asked for while a blank page is on its way wait for it and
// then start in the order they were asked for: the last one wins, as it
// would have had each started at once.
TEST_F(WebBrowserSequencingTest, WaitingNavigationsStartInOrder) {
  BrowserHost host;
  host.browser().Navigate("about:blank");
  host.browser().Navigate(server_.Url("/first"));
  host.browser().Navigate(server_.Url("/next"));
  ASSERT_TRUE(RunUntil([&] {
    return host.browser().LocationURL() == server_.Url("/next") &&
           !host.browser().Busy();
  }));
  EXPECT_THAT(
      host.Texts(Kind::kBefore),
      ElementsAre("about:blank", server_.Url("/first"), server_.Url("/next")));
  const std::vector<std::string> completed =
      host.Texts(Kind::kNavigateComplete);
  ASSERT_FALSE(completed.empty());
  EXPECT_EQ(completed.front(), "about:blank");
  EXPECT_EQ(completed.back(), server_.Url("/next"));
}

// Channel 0 asks for two blank pages in a row: they are one page.
TEST_F(WebBrowserSequencingTest, TwoBlankPagesAreOne) {
  BrowserHost host;
  host.browser().Navigate("about:blank");
  host.browser().Navigate("about:blank");
  ASSERT_TRUE(host.WaitForDocument());
  LoadLast(host);
  EXPECT_THAT(host.Texts(Kind::kNavigateComplete),
              ElementsAre("about:blank", server_.Url("/last")));
}

}  // namespace
