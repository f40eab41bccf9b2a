/*
 * Checks the page that posts a form again and the address it is loaded under. HtmlEscape is tested
 * first by itself, then through BuildReplayPage, where addresses, names and values all end up
 * inside quoted attributes. ReplayBase then decides which senders may serve as the page's base.
 */
#include "browser/model/replay_page.h"

#include <gtest/gtest.h>

#include <string>

#include "browser/model/html_escape.h"

namespace browser {
namespace {

TEST(HtmlEscapeTest, MarkupCharactersAndCarriageReturn) {
  // The carriage return becomes a character reference because an HTML parser turns a raw CR LF
  // into a single LF. Bytes beyond ASCII pass through unchanged.
  EXPECT_EQ(HtmlEscape("<a href=\"x\">&'</a>\r\n"),
            "&lt;a href=&quot;x&quot;&gt;&amp;&#39;&lt;/a&gt;&#13;\n");
  EXPECT_EQ(HtmlEscape("plain \xE4\xB8\xAD"), "plain \xE4\xB8\xAD");
}

TEST(ReplayPageTest, CarriesEveryEntryEscaped) {
  // The first name tries to close its attribute and open a script tag. No charset is given, so the
  // page falls back to utf-8; the gbk form below names its own.
  const DecodedForm form{FormEnctype::kTextPlain,
                         {{"a\"><script>", "1 & 2", {}}, {"b", "'x'", {}}}};
  const std::string page = BuildReplayPage("http://h/g?x=1&y=\"2\"", form);
  EXPECT_NE(page.find("<form method=\"post\" accept-charset=\"utf-8\" "
                      "action=\"http://h/g?x=1&amp;y=&quot;2&quot;\" "
                      "enctype=\"text/plain\">"),
            std::string::npos)
      << page;
  const DecodedForm gbk{FormEnctype::kUrlEncoded, {}, "gbk"};
  EXPECT_NE(BuildReplayPage("http://h/", gbk).find("accept-charset=\"gbk\""),
            std::string::npos);
  EXPECT_NE(page.find("<input type=\"hidden\" name=\"a&quot;&gt;&lt;script&gt;"
                      "\" value=\"1 &amp; 2\">"),
            std::string::npos)
      << page;
  EXPECT_NE(page.find("name=\"b\" value=\"&#39;x&#39;\">"), std::string::npos);
  // The page has no script of its own, so a match could come just from an unescaped name.
  EXPECT_EQ(page.find("<script>"), std::string::npos);
}

// A replay goes as from the page that sent the form; where that is no web
// page, as from no site.
TEST(ReplayPageTest, LoadedAsTheSendersPage) {
  struct Case {
    const char* sender;
    const char* base;
  };
  // A sender counts when it has an http or https scheme, in any letter case, and a host; it is
  // then returned unchanged, fragment included. The address with three slashes has no host and so
  // becomes about:blank.
  for (const Case& c : {
           Case{"http://login.example/in?x=1", "http://login.example/in?x=1"},
           Case{"HTTPS://login.example/", "HTTPS://login.example/"},
           Case{"http://localhost:8080/frame#top",
                "http://localhost:8080/frame#top"},
           Case{"", "about:blank"},
           Case{"about:blank", "about:blank"},
           Case{"null/", "about:blank"},
           Case{"data:text/html,x", "about:blank"},
           Case{"file:///home/ayla/login.html", "about:blank"},
           Case{"http:///", "about:blank"},
       }) {
    EXPECT_EQ(ReplayBase(c.sender), c.base) << c.sender;
  }
}

}  // namespace
}  // namespace browser
