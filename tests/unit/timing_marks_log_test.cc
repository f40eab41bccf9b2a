#include "bench/timing_marks_log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using bench::FirstMark;
using bench::ParseTimingMarks;
using bench::TimingMarkLine;
using std::chrono::microseconds;
using Clock = std::chrono::steady_clock;

Clock::time_point At(long long us) {
  return Clock::time_point(microseconds(us));
}

TEST(TimingMarksLogTest, ReadsWholeLinesAndLeavesTheRestOut) {
  const std::vector<TimingMarkLine> marks = ParseTimingMarks(
      "100 launcher-hidden\n"
      "250 load-requested http://127.0.0.1:47620/game?a=1 b\n"
      "garbage\n"
      "300\n"
      "301 \n"
      "-5x name\n"
      "400 load-finished http://127.0.0.1:47620/game\n"
      "500 cut-off-by-the-en");
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_EQ(marks[0].at, At(100));
  EXPECT_EQ(marks[0].name, "launcher-hidden");
  EXPECT_EQ(marks[0].detail, "");
  EXPECT_EQ(marks[1].name, "load-requested");
  EXPECT_EQ(marks[1].detail, "http://127.0.0.1:47620/game?a=1 b");
  EXPECT_EQ(marks[2].at, At(400));
}

TEST(TimingMarksLogTest, FirstMarkOfANameAndDetailSinceATime) {
  const std::vector<TimingMarkLine> marks = ParseTimingMarks(
      "100 load-committed about:blank\n"
      "200 load-committed http://x/login\n"
      "300 load-committed about:blank\n"
      "400 load-committed http://x/game\n");
  struct Case {
    const char* name;
    long long since;
    std::optional<std::string_view> detail;
    std::optional<long long> expected;
  };
  const Case cases[] = {
      {"load-committed", 0, std::nullopt, 100},
      {"load-committed", 100, std::nullopt, 100},
      {"load-committed", 101, std::nullopt, 200},
      {"load-committed", 0, "http://x/game", 400},
      {"load-committed", 250, "about:blank", 300},
      {"load-committed", 401, std::nullopt, std::nullopt},
      {"load-finished", 0, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " since " + std::to_string(c.since));
    const auto found = FirstMark(marks, c.name, At(c.since), c.detail);
    ASSERT_EQ(found.has_value(), c.expected.has_value());
    if (found) {
      EXPECT_EQ(*found, At(*c.expected));
    }
  }
}

}  // namespace
