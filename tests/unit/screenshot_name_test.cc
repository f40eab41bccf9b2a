/*
 * Checks that a screenshot's file name is built from the given calendar fields and the attempt
 * number, with no clock involved.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "game/screenshot_file.h"

namespace game {
namespace {

// Takes ordinary calendar numbers and stores them as std::tm wants them: years since 1900 and
// months from 0, so December 2026 becomes 126 and 11. Nothing normalizes the result, which lets
// second 60 reach the name.
std::tm At(int year, int month, int day, int hour, int minute, int second) {
  std::tm time = {};
  time.tm_year = year - 1900;
  time.tm_mon = month - 1;
  time.tm_mday = day;
  time.tm_hour = hour;
  time.tm_min = minute;
  time.tm_sec = second;
  return time;
}

TEST(ScreenshotNameTest, DateAndTimeThenTheAttempt) {
  struct Case {
    std::tm taken;
    int attempt;
    const char* name;
  };
  // The first attempt has no suffix; later ones append their number without padding.
  const Case cases[] = {
      {At(2026, 12, 15, 9, 30, 5), 1, "zerikath-20261215-093005.png"},
      {At(2026, 12, 15, 9, 30, 5), 2, "zerikath-20261215-093005-2.png"},
      {At(2026, 12, 15, 9, 30, 5), 3, "zerikath-20261215-093005-3.png"},
      {At(2026, 12, 15, 9, 30, 5), 1000, "zerikath-20261215-093005-1000.png"},
      {At(2027, 1, 1, 0, 0, 0), 1, "zerikath-20270101-000000.png"},
      {At(1999, 12, 31, 23, 59, 59), 1, "zerikath-19991231-235959.png"},
      // A leap second keeps its own number.
      {At(2016, 12, 31, 23, 59, 60), 1, "zerikath-20161231-235960.png"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScreenshotName(c.taken, c.attempt), c.name);
  }
}

}  // namespace
}  // namespace game
