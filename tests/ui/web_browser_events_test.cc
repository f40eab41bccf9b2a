// Which events the window gets for each kind of navigation, against the real
// engine and a loopback page server, and where its scripts run.
#include "browser/web_browser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/support/browser_host.h"
#include "tests/support/main_loop.h"
#include "tests/support/page_server.h"

namespace {

using browser::BeforeNavigateArgs;
using test_support::Before;
using test_support::BrowserHost;
using test_support::Completed;
using test_support::Document;
using test_support::Download;
using test_support::HtmlPage;
using test_support::PageServer;
using test_support::RunUntil;
using test_support::Title;
using testing::ElementsAre;
using Kind = test_support::BrowserEvent::Kind;

class WebBrowserEventsTest : public testing::Test {
 protected:
  PageServer server_;
};

TEST_F(WebBrowserEventsTest, OwnLoadsRaiseTheWholeSequence) {
  BrowserHost host;
  server_.Page("/page", HtmlPage("First page", "<p>hello</p>"));

  ASSERT_TRUE(host.Load("about:blank"));
  EXPECT_EQ(host.browser().LocationURL(), "about:blank");
  EXPECT_THAT(host.Take(),
              ElementsAre(Before("about:blank"), Completed("about:blank"),
                          Document(), Download()));

  const std::string url = server_.Url("/page");
  ASSERT_TRUE(host.Load(url));
  EXPECT_EQ(host.browser().LocationURL(), url);
  ASSERT_TRUE(host.WaitForTitle("First page"));
  EXPECT_EQ(host.Texts(Kind::kTitle).back(), "First page");
  EXPECT_THAT(host.TakeWithoutTitles(),
              ElementsAre(Before(url), Completed(url), Document(), Download()));
  ASSERT_EQ(host.before_args().size(), 2u);
  const BeforeNavigateArgs& args = host.before_args().back();
  EXPECT_FALSE(args.post_data);
  EXPECT_EQ(args.flags, 0);
  EXPECT_EQ(args.target_frame_name, "");
}

TEST_F(WebBrowserEventsTest, BusyWhileThePageLoads) {
  BrowserHost host;
  server_.Page("/slow", HtmlPage("Slow", ""));
  server_.Hold("/slow");
  EXPECT_FALSE(host.browser().Busy());

  host.browser().Navigate(server_.Url("/slow"));
  EXPECT_TRUE(host.browser().Busy());
  ASSERT_TRUE(RunUntil([&] { return server_.Holding("/slow"); }));
  EXPECT_TRUE(host.browser().Busy());
  EXPECT_EQ(host.Count(Kind::kDocument), 0);

  server_.Release("/slow");
  ASSERT_TRUE(host.WaitForDocument());
  EXPECT_FALSE(host.browser().Busy());
}

TEST_F(WebBrowserEventsTest, TitleChangesArrive) {
  BrowserHost host;
  server_.Page("/page", HtmlPage("One", ""));
  ASSERT_TRUE(host.Load(server_.Url("/page")));
  ASSERT_TRUE(host.WaitForTitle("One"));
  host.Take();
  host.browser().ExecScript("document.title = 'Two'");
  ASSERT_TRUE(host.WaitForTitle("Two"));
  EXPECT_THAT(host.Take(), ElementsAre(Title("Two")));
}

TEST_F(WebBrowserEventsTest, FramesReachBeforeNavigate) {
  BrowserHost host;
  server_.Page("/frame", HtmlPage("Frame", ""));
  server_.Page("/outer", HtmlPage("Outer",
                                  "<iframe src=\"/frame?initial=1\"></iframe>"
                                  "<iframe src=\"about:blank\"></iframe>"));
  ASSERT_TRUE(host.Load(server_.Url("/outer")));
  EXPECT_THAT(host.Texts(Kind::kBefore),
              testing::IsSupersetOf({server_.Url("/outer"),
                                     server_.Url("/frame?initial=1"),
                                     std::string("about:blank")}));
  // Completion is reported for the page, not for each frame.
  EXPECT_THAT(host.Texts(Kind::kNavigateComplete),
              ElementsAre(server_.Url("/outer")));
}

TEST_F(WebBrowserEventsTest, ScriptsRunInTheCurrentDocument) {
  BrowserHost host;
  server_.Page("/page", HtmlPage("Page", "<p id=\"p\">x</p>"));
  // Asked for before any document has committed, a script runs nowhere: not
  // in the page that commits next either.
  host.browser().Navigate(server_.Url("/page"));
  host.browser().ExecScript("document.title = 'never'");
  ASSERT_TRUE(host.WaitForDocument());
  EXPECT_EQ(host.Evaluate("document.title"), "Page");

  host.browser().ExecScript("document.getElementById('p').textContent = 'ran'");
  EXPECT_EQ(host.Evaluate("document.getElementById('p').textContent"), "ran");

  // A throwing script is dropped without a report; the next one runs.
  host.Take();
  host.browser().ExecScript("throw new Error('boom')");
  host.browser().ExecScript("undefinedFunction()");
  host.browser().ExecScript("this is not JavaScript");
  host.browser().ExecScript("document.body.dataset.after = 'yes' // done");
  EXPECT_EQ(host.Evaluate("document.body.dataset.after"), "yes");
  EXPECT_TRUE(host.TakeWithoutTitles().empty());
  EXPECT_EQ(host.browser().LocationURL(), server_.Url("/page"));

  // Declarations stay global, as in a script of the page's own.
  host.browser().ExecScript("var declared = 5; function named() { return 6; }");
  EXPECT_EQ(host.Evaluate("declared + named()"), "11");
}

// A script asked for while the page is current but a blank page is already
// on its way goes to that page or nowhere, never to the blank page.
TEST_F(WebBrowserEventsTest, ScriptsNeverReachALaterDocument) {
  BrowserHost host;
  server_.Page("/page", HtmlPage("Page", ""));
  ASSERT_TRUE(host.Load(server_.Url("/page")));
  host.on_before = [&](BeforeNavigateArgs& args) {
    if (args.url == "about:blank") {
      host.browser().ExecScript("document.documentElement.dataset.ran = 'y'");
    }
  };
  host.browser().Navigate("about:blank");
  host.browser().ExecScript("document.documentElement.dataset.ran = 'y'");
  ASSERT_TRUE(host.WaitForDocument());
  EXPECT_EQ(host.browser().LocationURL(), "about:blank");
  EXPECT_EQ(host.Evaluate("String(document.documentElement.dataset.ran)"),
            "undefined");
}

}  // namespace
