#include "platform/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

TEST(Utf8Test, Validity) {
  struct Case {
    std::string text;
    bool valid;
  };
  const Case cases[] = {
      {"", true},
      {"zerikath", true},
      {"游戏 é ✓ 😀", true},
      {"\xc3", false},              // cut short
      {"\xc0\xaf", false},          // overlong '/'
      {"\xe0\x80\xaf", false},      // overlong '/'
      {"\xed\xa0\x80", false},      // surrogate
      {"\xf4\x90\x80\x80", false},  // past U+10FFFF
      {"\xff", false},
      {"a\x80z", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsValidUtf8(c.text), c.valid) << c.text;
  }
}

TEST(Utf8Test, FirstCharactersNeverSplitsOne) {
  struct Case {
    std::string text;
    std::size_t count;
    std::string first;
  };
  const Case cases[] = {
      {"zerikath", 4, "zeri"},
      {"zerikath", 8, "zerikath"},
      {"zerikath", 200, "zerikath"},
      {"游戏客户端", 2, "游戏"},
      {"a😀b", 2, "a😀"},
      {"", 3, ""},
      {"abc", 0, ""},
      // A stray byte is one character, and a character cut short by the
      // end of the text is kept as its bytes.
      {"\xff\xfe游", 2, "\xff\xfe"},
      {"a\xe6\xb8", 2, "a\xe6"},
      {"a\xe6\xb8", 3, "a\xe6\xb8"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FirstCharacters(c.text, c.count), c.first)
        << c.text << " " << c.count;
  }
}

}  // namespace
}  // namespace platform
