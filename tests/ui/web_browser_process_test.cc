// Which engine process runs a browser's pages, and what a crash of a shared
// one does to the browsers in it, against the real engine.
#include "browser/web_browser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/browser_host.h"
#include "tests/support/main_loop.h"
#include "tests/support/page_probe.h"
#include "tests/support/page_server.h"

namespace {

using test_support::BrowserHost;
using test_support::HtmlPage;
using test_support::PageServer;
using Process = browser::WebBrowser::Process;

constexpr char kStoppedTitle[] = "This page stopped working";

// Ends the web process of `crashed`'s view, then waits until each of
// `hosts` has completed one more document and gone idle, in whichever order
// the engine gets to them.
bool CrashAndWaitForDocuments(BrowserHost& crashed,
                              const std::vector<BrowserHost*>& hosts) {
  using Kind = test_support::BrowserEvent::Kind;
  std::vector<int> before;
  for (BrowserHost* host : hosts) {
    before.push_back(host->Count(Kind::kDocument));
  }
  test_support::TerminateWebProcess(crashed.view());
  return test_support::RunUntil([&] {
    for (std::size_t i = 0; i < hosts.size(); ++i) {
      if (hosts[i]->Count(Kind::kDocument) <= before[i] ||
          hosts[i]->browser().Busy()) {
        return false;
      }
    }
    return true;
  });
}

// The launcher's and the game window's browsers share one process: a crash
// of it reaches both, and the game window gets its game back by itself
// while the launcher's page stays as it is.
TEST(WebBrowserProcessTest, SharedBrowsersShareACrashAndEachRecovers) {
  PageServer server;
  server.Page("/login", HtmlPage("Login", "<p>login</p>"));
  server.Page("/game", HtmlPage("Game", "<p>game</p>"));
  BrowserHost launcher(true, Process::kSharedWithWindows);
  BrowserHost game(true, Process::kSharedWithWindows);
  BrowserHost own;
  ASSERT_TRUE(launcher.Load(server.Url("/login")));
  ASSERT_TRUE(game.Load(server.Url("/game")));
  ASSERT_TRUE(own.Load(server.Url("/login")));

  ASSERT_TRUE(CrashAndWaitForDocuments(game, {&game, &launcher}));
  EXPECT_EQ(game.Evaluate("document.title"), kStoppedTitle);
  EXPECT_EQ(launcher.Evaluate("document.title"), kStoppedTitle);
  // A browser with a process of its own never noticed.
  EXPECT_EQ(own.Evaluate("document.title"), "Login");

  game.browser().ExecScript("document.getElementById('reload').click()");
  ASSERT_TRUE(game.WaitForDocument());
  EXPECT_EQ(game.Evaluate("document.title"), "Game");
  EXPECT_EQ(game.browser().LocationURL(), server.Url("/game"));
  EXPECT_EQ(launcher.Evaluate("document.title"), kStoppedTitle);
}

// Browsers made to share keep sharing after the first of them has gone.
TEST(WebBrowserProcessTest, SharingOutlivesTheFirstBrowser) {
  PageServer server;
  server.Page("/game", HtmlPage("Game", "<p>game</p>"));
  auto first = std::make_unique<BrowserHost>(true, Process::kSharedWithWindows);
  BrowserHost second(true, Process::kSharedWithWindows);
  ASSERT_TRUE(first->Load(server.Url("/game")));
  first.reset();
  BrowserHost third(true, Process::kSharedWithWindows);
  ASSERT_TRUE(second.Load(server.Url("/game")));
  ASSERT_TRUE(third.Load(server.Url("/game")));

  ASSERT_TRUE(CrashAndWaitForDocuments(third, {&third, &second}));
  EXPECT_EQ(second.Evaluate("document.title"), kStoppedTitle);
  EXPECT_EQ(third.Evaluate("document.title"), kStoppedTitle);
}

}  // namespace
