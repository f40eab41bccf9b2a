#include "launcher/web_address.h"

#include <gtest/gtest.h>

#include <string>

namespace launcher {
namespace {

TEST(WebAddressTest, OnlyWebPagesWithAHost) {
  struct Case {
    std::string address;
    bool web;
  };
  const Case cases[] = {
      {"http://g.example/play?windowsize=max", true},
      {"https://g.example/", true},
      {"http://127.0.0.1:47615/game", true},
      {"http://[::1]:8080/game", true},
      {"http://player:secret@g.example/", true},
      // The scheme in any letter case.
      {"HTTP://g.example/", true},
      {"hTtPs://g.example/", true},
      // What the engine trims at either end, and the tabs and line breaks it
      // drops anywhere.
      {" \t\r\n\x01http://g.example/\x1f ", true},
      {"ht\ttp://g.example/", true},
      {"h\nttps://g.exa\rmple/", true},
      // The engine reads any run of slashes or backslashes as two.
      {"http:g.example/", true},
      {"http:\\\\g.example/", true},
      {"https:////g.example/", true},
      {"http:///g.example/", true},
      // Other schemes, however written.
      {"file:///etc/passwd", false},
      {"FILE:///etc/passwd", false},
      {"javascript:alert(document.cookie)", false},
      {" javascript:alert(1)//http://g.example/", false},
      {"data:text/html,<script>alert(1)</script>", false},
      {"about:blank", false},
      {"about:http://g.example/", false},
      {"client://loadgame|http://g.example/", false},
      {"blob:http://g.example/1234", false},
      {"view-source:http://g.example/", false},
      {"ftp://g.example/", false},
      {"httpx://g.example/", false},
      {"http+unix://g.example/", false},
      // Characters the engine keeps are part of the scheme.
      {"\xc2\xa0http://g.example/", false},
      {"\xef\xbb\xbfhttp://g.example/", false},
      {"ht tp://g.example/", false},
      // No scheme, or no host.
      {"", false},
      {" \t ", false},
      {"g.example/play", false},
      {"//g.example/play", false},
      {"http:", false},
      {"http://", false},
      {"http:///", false},
      {"https://?q=1", false},
      {"http://#top", false},
      {"http://player@/", false},
      {"http://:8080/", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsWebAddress(c.address), c.web) << c.address;
  }
}

}  // namespace
}  // namespace launcher
