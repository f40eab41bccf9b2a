// Navigate with a body and headers: what reaches the server, and the whole
// hand-off of a POST from one window to the other, against the real engine.
#include "browser/web_browser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "browser/model/form_encoding.h"
#include "launcher/hand_off_address.h"
#include "tests/support/browser_host.h"
#include "tests/support/main_loop.h"
#include "tests/support/page_server.h"

namespace {

using browser::BeforeNavigateArgs;
using browser::PostData;
using test_support::Before;
using test_support::BrowserHost;
using test_support::Completed;
using test_support::Document;
using test_support::Download;
using test_support::HtmlPage;
using test_support::PageResponse;
using test_support::PageServer;
using test_support::RunUntil;
using test_support::ServedRequest;
using testing::ElementsAre;
using testing::HasSubstr;
using Kind = test_support::BrowserEvent::Kind;

using launcher::kHandOffMarker;

class WebBrowserPostTest : public testing::Test {
 protected:
  PageServer server_;
};

// Navigate with a body: the server must get a POST with that body, that
// content type and the extra headers, and the window must see one
// navigation, not the page that replays it.
TEST_F(WebBrowserPostTest, NavigateWithPostDataAndHeadersReachesTheServer) {
  struct Case {
    const char* label;
    browser::FormEnctype enctype;
  };
  const std::vector<browser::FormEntry> entries = {
      {"user", "alice smith", {}},
      {"token", "a&b=c%d+e", {}},
      {"cjk", "\xE4\xB8\xAD\xE6\x96\x87", {}},
      {"quote", "it's \"quoted\" <b>", {}}};
  server_.Page("/game", HtmlPage("Game", "<p>game</p>"));
  for (const Case& c : {Case{"url-encoded", browser::FormEnctype::kUrlEncoded},
                        Case{"text/plain", browser::FormEnctype::kTextPlain},
                        Case{"multipart", browser::FormEnctype::kMultipart}}) {
    server_.ClearRequests();
    BrowserHost host;
    const PostData post =
        browser::EncodeForm(c.enctype, entries, "----TestBoundary42");
    // Who sends it, and with which cookies, is the engine's to say: the
    // body comes from no page here.
    const browser::Headers headers = {{"X-Token", "secret-123"},
                                      {"Referer", server_.Url("/login")},
                                      {"Origin", "http://login.example"},
                                      {"Cookie", "forged=1"},
                                      {"Sec-Fetch-Site", "same-origin"},
                                      {"Content-Type", "application/bogus"},
                                      {"Accept-Language", "zh-TW"}};
    const std::string url = server_.Url("/game?from=login");
    host.browser().Navigate(url, 0, "_self", post, headers);
    ASSERT_TRUE(host.WaitForDocument()) << c.label;

    const std::optional<ServedRequest> served = server_.LastRequestTo("/game");
    ASSERT_TRUE(served) << c.label;
    EXPECT_EQ(server_.RequestsTo("/game").size(), 1u) << c.label;
    EXPECT_EQ(served->method, "POST") << c.label;
    EXPECT_EQ(served->Target(), "/game?from=login") << c.label;
    EXPECT_EQ(served->Header("X-Token"), "secret-123") << c.label;
    EXPECT_FALSE(served->Header("Referer")) << c.label;
    EXPECT_EQ(served->Header("Origin"), "null") << c.label;
    EXPECT_FALSE(served->Header("Cookie")) << c.label;
    EXPECT_EQ(served->Header("Sec-Fetch-Site"), "cross-site") << c.label;
    EXPECT_EQ(served->Header("Accept-Language"), "zh-TW") << c.label;
    const std::string sent_type = served->Header("Content-Type").value_or("");
    if (c.enctype == browser::FormEnctype::kMultipart) {
      const auto sent = browser::DecodeForm({sent_type, served->body});
      ASSERT_TRUE(sent) << c.label;
      EXPECT_EQ(sent->entries, entries) << c.label;
    } else {
      EXPECT_EQ(sent_type, post.content_type) << c.label;
      EXPECT_EQ(served->body, post.body) << c.label;
    }

    // Nothing of the page that replays the request shows: its empty title
    // neither, so the last title is the game's.
    ASSERT_TRUE(host.WaitForTitle("Game")) << c.label;
    EXPECT_THAT(host.Texts(Kind::kTitle),
                testing::AnyOf(ElementsAre("Game"), ElementsAre("", "Game")))
        << c.label;
    EXPECT_THAT(
        host.TakeWithoutTitles(),
        ElementsAre(Before(url), Completed(url), Document(), Download()))
        << c.label;
    ASSERT_EQ(host.before_args().size(), 1u);
    EXPECT_EQ(host.before_args()[0].post_data, post) << c.label;
    EXPECT_EQ(host.browser().LocationURL(), url);
  }
}

TEST_F(WebBrowserPostTest, NavigateWithHeadersOnlySendsAGet) {
  BrowserHost host;
  server_.Page("/game", HtmlPage("Game", ""));
  const std::string url = server_.Url("/game");
  host.browser().Navigate(url, 0, "_self", std::nullopt,
                          {{"X-Token", "abc"}, {"Content-Type", "x/y"}});
  ASSERT_TRUE(host.WaitForDocument());
  const std::optional<ServedRequest> served = server_.LastRequestTo("/game");
  ASSERT_TRUE(served);
  EXPECT_EQ(served->method, "GET");
  EXPECT_EQ(served->Header("X-Token"), "abc");
  EXPECT_FALSE(served->Header("Content-Type"));
  EXPECT_THAT(host.Texts(Kind::kBefore), ElementsAre(url));
}

// The whole hand-off as the two windows do it: the launcher's page POSTs to
// the hand-off address, the launcher cancels and blanks itself, and the game
// window sends the same body, with the session, to the game address.
TEST_F(WebBrowserPostTest, HandedOffPostReachesTheGameServer) {
  PageResponse login;
  login.body = HtmlPage(
      "Login",
      "<form id=\"f\" method=\"post\" action=\"client://loadgame|" +
          server_.Url("/game") +
          "\"><input name=\"ticket\" value=\"T-1 &amp; 2\">"
          "<input name=\"user\" value=\"\xE7\x8E\xA9\xE5\xAE\xB6\"></form>");
  login.headers = {{"Set-Cookie", "sid=abc; Path=/"}};
  server_.Route("/login", login);
  server_.Page("/game", HtmlPage("Game", ""));
  BrowserHost launcher;
  BrowserHost game;
  launcher.on_before = [&](BeforeNavigateArgs& args) {
    const size_t at = args.url.find(kHandOffMarker);
    if (at == std::string::npos) {
      return;
    }
    args.cancel = true;
    launcher.browser().Navigate("about:blank");
    launcher.browser().Stop();
    game.browser().Navigate(args.url.substr(18), args.flags, "_self",
                            args.post_data, args.headers);
  };
  ASSERT_TRUE(launcher.Load(server_.Url("/login")));
  launcher.browser().ExecScript("document.getElementById('f').submit()");
  ASSERT_TRUE(game.WaitForDocument());

  const std::optional<ServedRequest> served = server_.LastRequestTo("/game");
  ASSERT_TRUE(served);
  EXPECT_EQ(served->method, "POST");
  EXPECT_EQ(served->body, "ticket=T-1+%26+2&user=%E7%8E%A9%E5%AE%B6");
  EXPECT_EQ(served->Header("Content-Type"),
            "application/x-www-form-urlencoded");
  EXPECT_THAT(served->Header("Cookie").value_or(""), HasSubstr("sid=abc"));
  EXPECT_THAT(
      game.TakeWithoutTitles(),
      ElementsAre(Before(server_.Url("/game")), Completed(server_.Url("/game")),
                  Document(), Download()));
  ASSERT_TRUE(RunUntil([&] { return !launcher.browser().Busy(); }));
  EXPECT_EQ(launcher.browser().LocationURL(), "about:blank");
}

// No page can post to the channel the form reports take, so no page can
// make the browser read what costs more than its size (an array a page says
// is a hundred million entries long, holding none, took the engine over a
// minute to hand over). A form larger than any report may be goes without
// one. Either way the browser goes on at once, and reads the next form's.
TEST_F(WebBrowserPostTest, APageCannotFloodTheFormReports) {
  server_.Page(
      "/form",
      HtmlPage(
          "Form",
          "<form id=small method=post action=/target>"
          "<input name=player value=Ayla></form>"
          "<form id=large method=post action=/target>"
          "<input type=hidden name=essay></form><script>"
          "function flood() {"
          "  const entries = [];"
          "  entries.length = 1e8;"
          "  try {"
          "    webkit.messageHandlers.zerikathFormSubmit.postMessage("
          "        {action: '/target', enctype: '', charset: '', entries});"
          "  } catch (e) {"
          "  }"
          "  document.getElementById('small').submit();"
          "}"
          "function large() {"
          "  document.querySelector('[name=essay]').value ="
          "      'x'.repeat(17 * 1024 * 1024);"
          "  document.getElementById('large').submit();"
          "}</script>"));
  server_.Page("/target", HtmlPage("Target", ""));
  BrowserHost host;
  ASSERT_TRUE(host.Load(server_.Url("/form")));
  host.events().clear();
  host.browser().ExecScript("flood()");
  ASSERT_TRUE(host.WaitForDocument());
  ASSERT_EQ(host.before_args().size(), 2u);
  EXPECT_EQ(host.before_args()[1].url, server_.Url("/target"));
  PostData small = browser::EncodeForm(browser::FormEnctype::kUrlEncoded,
                                       {{"player", "Ayla", {}}}, "");
  small.sender = server_.Url("/form");
  EXPECT_EQ(host.before_args()[1].post_data, small);

  ASSERT_TRUE(host.Load(server_.Url("/form")));
  host.browser().ExecScript("large()");
  ASSERT_TRUE(host.WaitForDocument());
  ASSERT_EQ(host.before_args().size(), 4u);
  EXPECT_EQ(host.before_args()[3].url, server_.Url("/target"));
  EXPECT_FALSE(host.before_args()[3].post_data);
  EXPECT_EQ(server_.LastRequestTo("/target")->body.size(),
            std::string("essay=").size() + 17 * 1024 * 1024);
}

}  // namespace
