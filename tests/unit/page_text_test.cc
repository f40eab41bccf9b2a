/*
 * Checks the text helpers around browser pages: taking addresses apart, titling popups, choosing
 * which headers to replay and building the pages shown in place of one that failed. The tests
 * share no state, and the tables print the row's input or page on failure, so a broken row can be
 * found without a debugger.
 */
#include "browser/model/address_parts.h"
#include "browser/model/browser_pages.h"
#include "browser/model/popup_title.h"
#include "browser/model/replay_headers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace browser {
namespace {

TEST(PageTextTest, SchemeAndHost) {
  struct Case {
    const char* url;
    const char* scheme;
    const char* host;
  };
  // The host is what lies between "//" and the next slash, in lower case, without user info but
  // with the port. The client address therefore yields "loadgame|http:", because the first slash
  // of the inner address ends it. A scheme can't begin with a digit, so the "1http" row has
  // neither part.
  const std::vector<Case> cases = {
      {"http://Example.COM/a?b#c", "http", "example.com"},
      {"https://user:pw@pay.example.com:8443/x", "https",
       "pay.example.com:8443"},
      {"HTTP://127.0.0.1:5000", "http", "127.0.0.1:5000"},
      {"about:blank", "about", ""},
      {"client://loadgame|http://127.0.0.1:1/g", "client", "loadgame|http:"},
      {"", "", ""},
      {"/relative/path", "", ""},
      {"1http://x/", "", ""},
      {"data:text/html,hi", "data", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SchemeOf(c.url), c.scheme) << c.url;
    EXPECT_EQ(HostOf(c.url), c.host) << c.url;
  }
}

TEST(PageTextTest, WithoutFragment) {
  EXPECT_EQ(WithoutFragment("http://h/p?q#f"), "http://h/p?q");
  EXPECT_EQ(WithoutFragment("http://h/p"), "http://h/p");
  EXPECT_EQ(WithoutFragment(""), "");
}

TEST(PageTextTest, PopupTitle) {
  struct Case {
    const char* title;
    const char* url;
    bool tls_errors;
    const char* expected;
  };
  // The host is marked as not secure when the scheme is not https or when there were TLS errors.
  // An empty title drops the dash too, and an address without a host shows the title alone, with
  // no warning.
  const std::vector<Case> cases = {
      {"Pay", "https://pay.example.com/x", false, "Pay \u2014 pay.example.com"},
      {"Pay", "https://pay.example.com/x", true,
       "Pay \u2014 Not secure: pay.example.com"},
      {"Forum", "http://forum.example.com/", false,
       "Forum \u2014 Not secure: forum.example.com"},
      {"", "https://pay.example.com/", false, "pay.example.com"},
      {"", "http://a.example/", false, "Not secure: a.example"},
      {"Blank", "about:blank", false, "Blank"},
      {"", "", false, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PopupTitle(c.title, c.url, c.tls_errors), c.expected) << c.url;
  }
}

// Names match in any letter case, as HTTP header names do. Sec-Ch-Ua passes while the Sec-Fetch
// names do not, so a "Sec-" prefix alone is no ground for refusal.
TEST(PageTextTest, ReplayableHeaders) {
  for (const char* name :
       {"X-Token", "User-Agent", "Accept", "Accept-Language", "Sec-Ch-Ua"}) {
    EXPECT_TRUE(IsReplayableHeader(name)) << name;
  }
  // What the engine sets from the body, the connection, and the page the
  // request comes from.
  for (const char* name :
       {"Content-Type", "content-length", "HOST", "Connection",
        "Transfer-Encoding", "Expect", "Origin", "REFERER", "Cookie",
        "Sec-Fetch-Site", "sec-fetch-mode", "Sec-Fetch-Dest", "Sec-Fetch-User",
        ""}) {
    EXPECT_FALSE(IsReplayableHeader(name)) << name;
  }
}

TEST(PageTextTest, StandInPagesLinkBackEscaped) {
  struct Case {
    std::string page;
    const char* title;
  };
  // The address holds both an ampersand and quotes: a raw quote would end the href attribute early
  // and cut the link short.
  const std::string url = "http://h/g?a=1&b=\"x\"";
  for (const Case& c :
       {Case{BuildCrashPage(url), "This page stopped working"},
        Case{BuildErrorPage(url, "Could not connect: <refused> & gone"),
             "This page could not be loaded"}}) {
    EXPECT_NE(c.page.find("href=\"http://h/g?a=1&amp;b=&quot;x&quot;\""),
              std::string::npos)
        << c.page;
    EXPECT_NE(c.page.find(std::string("<title>") + c.title + "</title>"),
              std::string::npos)
        << c.page;
  }
  EXPECT_NE(BuildErrorPage(url, "Could not connect: <refused> & gone")
                .find("<p>Could not connect: &lt;refused&gt; &amp; gone</p>"),
            std::string::npos);
  // Without an address the link still gets a target, about:blank, instead of an empty href.
  EXPECT_NE(BuildCrashPage("").find("href=\"about:blank\""), std::string::npos);
}

}  // namespace
}  // namespace browser
