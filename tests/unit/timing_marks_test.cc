#include "platform/timing_marks.h"

#include <gtest/gtest.h>

namespace {

TEST(TimingMarksTest, AddressesKeepNothingThatMayCarryASession) {
  const struct {
    const char* address;
    const char* kept;
  } cases[] = {
      {"use", "use"},
      {"", ""},
      {"about:blank", "about:blank"},
      {"http://127.0.0.1:47620/game", "http://127.0.0.1:47620/game"},
      {"http://game.example/play?session=s3cret&x=1",
       "http://game.example/play"},
      {"http://game.example/play#token=s3cret", "http://game.example/play"},
      {"https://player:pa55@game.example/play", "https://game.example/play"},
      {"https://player@game.example", "https://game.example"},
      {"http://game.example/a@b", "http://game.example/a@b"},
      {"client://loadgame|http://player:pa55@game.example/play?key=k",
       "client://loadgame|http://game.example/play"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::AddressForTimingMark(c.address), c.kept) << c.address;
  }
}

}  // namespace
