/*
 * Gives PlayerName a content type, a posted body and a cookie header, and checks the name it
 * settles on. The posted form is tried first and the cookie second; when neither holds a usable
 * name, the result has no value.
 */
#include "demo/player_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace demo {
namespace {

constexpr char kForm[] = "application/x-www-form-urlencoded";

TEST(PlayerNameTest, FromThePostedFormElseTheCookie) {
  struct Case {
    const char* label;
    std::string content_type;
    std::string body;
    std::string cookies;
    std::optional<std::string> name;
  };
  // The boundary "b" opens a part as "--b" and closes the body as "--b--", so it has to agree with
  // the content type in the multipart row.
  const std::string multipart =
      "--b\r\nContent-Disposition: form-data; name=\"player\"\r\n\r\n"
      "Ayla\r\n--b--\r\n";
  // A plus sign decodes to a blank, so "+++" trims to nothing and the cookie is used. The cookie's
  // name must match whole, which rules out my_zk_player. The bytes FF and FE never occur in UTF-8,
  // and C3 is a lead byte with nothing after it.
  const Case cases[] = {
      {"form", kForm, "player=Ayla+Storm", "", "Ayla Storm"},
      {"form among fields", kForm, "realm=2&player=%E7%8E%A9%E5%AE%B6&x=1", "",
       "\xE7\x8E\xA9\xE5\xAE\xB6"},
      {"form with charset", "application/x-www-form-urlencoded; charset=UTF-8",
       "player=Ayla", "", "Ayla"},
      {"multipart form", "multipart/form-data; boundary=b", multipart, "",
       "Ayla"},
      {"plain-text form", "text/plain", "player=Ayla\r\n", "", "Ayla"},
      {"the form wins", kForm, "player=Ayla", "zk_player=Bren", "Ayla"},
      {"cookie", "", "", "zk_player=Bren%20Oak", "Bren Oak"},
      {"cookie among others", "", "", "sid=1; zk_player=Bren;other=x", "Bren"},
      {"cookie of a similar name", "", "", "my_zk_player=Bren", std::nullopt},
      {"cookie when the form has no name", kForm, "realm=2", "zk_player=Bren",
       "Bren"},
      {"cookie when the form's name is blank", kForm, "player=+++",
       "zk_player=Bren", "Bren"},
      {"cookie when the body is no form", "application/json",
       "{\"player\":\"Ayla\"}", "zk_player=Bren", "Bren"},
      {"blanks trimmed", kForm, "player=%20%09Ayla%0A", "", "Ayla"},
      {"neither", "", "", "", std::nullopt},
      {"empty cookie", "", "", "zk_player=", std::nullopt},
      {"invalid UTF-8 posted", kForm, "player=%FF%FE", "", std::nullopt},
      {"invalid UTF-8 in the cookie", "", "", "zk_player=%C3", std::nullopt},
      {"markup is the page's to escape", kForm, "player=%3Cb%3EAyla%3C%2Fb%3E",
       "", "<b>Ayla</b>"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlayerName(c.content_type, c.body, c.cookies), c.name) << c.label;
  }
}

// The second check decodes to 23 letters, a blank and "b", 25 characters in all. Cutting at 24
// leaves the blank last, so blanks must be trimmed after the cut as well.
TEST(PlayerNameTest, LongNamesAreCutBetweenCharacters) {
  // 30 three-byte characters: the cut keeps 24 whole ones.
  std::string long_name;
  for (int i = 0; i < 30; ++i) {
    long_name += "\xE7\x8E\xA9";
  }
  const std::optional<std::string> name =
      PlayerName("", "", "zk_player=" + std::string(long_name));
  ASSERT_TRUE(name);
  // 24 characters of three bytes make 72 bytes; a limit counted in bytes would keep just 8
  // characters.
  EXPECT_EQ(*name, long_name.substr(0, 24 * 3));

  // A cut that leaves blanks at the end drops them too.
  EXPECT_EQ(PlayerName(kForm, "player=" + std::string(23, 'a') + "+b", ""),
            std::string(23, 'a'));
}

}  // namespace
}  // namespace demo
