#include "launcher/hand_off_address.h"

#include <gtest/gtest.h>

#include <string>

namespace launcher {
namespace {

TEST(HandOffAddressTest, GameStartAndGameAddress) {
  struct Case {
    std::string url;
    GameStart start;
    // The game address, for hand-off addresses.
    std::string game;
  };
  const Case cases[] = {
      {"client://loadgame|http://g.example/x", GameStart::kHandOff,
       "http://g.example/x"},
      // The first character is never looked at.
      {"Xlient://loadgame|http://g.example/x", GameStart::kHandOff,
       "http://g.example/x"},
      {" lient://loadgame|http://g.example/x", GameStart::kHandOff,
       "http://g.example/x"},
      // Characters are counted, not bytes: a wide first character takes
      // nothing of the game address.
      {"游lient://loadgame|http://g.example/x", GameStart::kHandOff,
       "http://g.example/x"},
      {"client://loadgame|http://g.example/游戏?é=1", GameStart::kHandOff,
       "http://g.example/游戏?é=1"},
      // The marker is looked for with its letter case.
      {"client://LoadGame|http://g.example/x", GameStart::kNone, ""},
      {"CLIENT://LOADGAME|http://g.example/x", GameStart::kNone, ""},
      {"client:/loadgame|http://g.example/x", GameStart::kNone, ""},
      // Anywhere: the cut stays at the 19th character.
      {"http://localhost/xhttp://g.example/game?next=lient://loadgame|",
       GameStart::kHandOff, "http://g.example/game?next=lient://loadgame|"},
      {"http://g.example/page?next=client://loadgame|1", GameStart::kHandOff,
       "age?next=client://loadgame|1"},
      // The marker twice: the game address still carries the second.
      {"client://loadgame|client://loadgame|http://g.example/",
       GameStart::kHandOff, "client://loadgame|http://g.example/"},
      // 18 characters or fewer leave no game address.
      {"client://loadgame|", GameStart::kHandOff, ""},
      {"lient://loadgame|", GameStart::kHandOff, ""},
      {"游lient://loadgame|", GameStart::kHandOff, ""},
      {"client://loadgame|x", GameStart::kHandOff, "x"},
      {"client://loadgame|http://g.example/?x=%00y", GameStart::kHandOff,
       "http://g.example/?x=%00y"},
      // The hand-off marker wins over the open-mode marker.
      {"client://loadgame|http://g.example/?openmode=1", GameStart::kHandOff,
       "http://g.example/?openmode=1"},
      {"http://g.example/game?openmode=1", GameStart::kOpenMode, ""},
      {"http://g.example/game?a=b&openmode=12", GameStart::kOpenMode, ""},
      {"http://g.example/openmode=1/game", GameStart::kOpenMode, ""},
      {"http://g.example/game?openmode=0", GameStart::kNone, ""},
      {"http://g.example/game?OpenMode=1", GameStart::kNone, ""},
      {"http://g.example/game?openmode= 1", GameStart::kNone, ""},
      {"about:blank", GameStart::kNone, ""},
      {"", GameStart::kNone, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GameStartFor(c.url), c.start) << c.url;
    EXPECT_EQ(IsHandOffAddress(c.url), c.start == GameStart::kHandOff) << c.url;
    if (c.start == GameStart::kHandOff) {
      EXPECT_EQ(GameAddressOf(c.url), c.game) << c.url;
    }
  }
}

// The engine hands over well-formed text only; should a byte that starts no
// character come anyway, it counts as one character and is kept.
TEST(HandOffAddressTest, CutOfInvalidUtf8) {
  struct Case {
    std::string url;
    std::string game;
  };
  const Case cases[] = {
      {"\xfflient://loadgame|http://g.example/", "http://g.example/"},
      {"\xc0\xaflient://loadgame|http://g.example/", "|http://g.example/"},
      // A character cut short by the next one: two stray bytes.
      {"\xe6\xb8lient://loadgame|http://g.example/", "|http://g.example/"},
      {"client://loadgame|http://g.example/\xff\xe6\xb8",
       "http://g.example/\xff\xe6\xb8"},
      {"client://loadgame|\xed\xa0\x80", "\xed\xa0\x80"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GameStartFor(c.url), GameStart::kHandOff) << c.url;
    EXPECT_EQ(GameAddressOf(c.url), c.game) << c.url;
  }
}

TEST(HandOffAddressTest, LongAddressIsCutWhole) {
  const std::string game = "http://g.example/?x=" + std::string(1 << 20, 'a');
  EXPECT_EQ(GameAddressOf("client://loadgame|" + game), game);
}

}  // namespace
}  // namespace launcher
