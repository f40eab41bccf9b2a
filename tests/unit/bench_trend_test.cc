/*
 * Checks the straight line fitted to readings taken at given hours: its slope, the slope's error,
 * the scatter about it and the count. FitTrend takes the readings in any order and returns nothing
 * where they determine no line.
 */
#include "bench/trend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using bench::FitTrend;
using bench::TimedValue;
using bench::Trend;

TEST(BenchTrendTest, FitsTheLineOfTheReadings) {
  struct Case {
    const char* name;
    std::vector<TimedValue> readings;
    double per_hour, per_hour_error, scatter;
  };
  // For the scattered readings the slope is Sxy / Sxx = 4 / 5. The squared residuals add up to
  // 1.8, and over n - 2 = 2 that is 0.9, whose root is the scatter.
  const Case cases[] = {
      {"on a line, growing", {{0, 10}, {0.5, 11}, {1, 12}}, 2, 0, 0},
      {"on a line, flat", {{0.1, 7}, {0.2, 7}, {0.3, 7}, {0.4, 7}}, 0, 0, 0},
      {"on a line, shrinking", {{1, 5}, {2, 3}, {3, 1}}, -2, 0, 0},
      // Worked by hand: the mean is (1.5, 2.5), Sxx 5, Sxy 4, the residuals
      // -0.3, 0.9, -0.9 and 0.3.
      {"scattered",
       {{0, 1}, {1, 3}, {2, 2}, {3, 4}},
       0.8,
       std::sqrt(0.9 / 5),
       std::sqrt(0.9)},
      {"out of order", {{3, 4}, {0, 1}, {2, 2}, {1, 3}}, 0.8, 0.4243, 0.9487},
  };
  for (const Case& c : cases) {
    const std::optional<Trend> trend = FitTrend(c.readings);
    ASSERT_TRUE(trend) << c.name;
    EXPECT_NEAR(trend->per_hour, c.per_hour, 1e-4) << c.name;
    EXPECT_NEAR(trend->per_hour_error, c.per_hour_error, 1e-4) << c.name;
    EXPECT_NEAR(trend->scatter, c.scatter, 1e-4) << c.name;
    EXPECT_EQ(trend->count, static_cast<int>(c.readings.size())) << c.name;
  }
}

// A count that never changes (the web processes, all session long) is
// printed as no growth, not as a rounding error's.
TEST(BenchTrendTest, AFigureThatNeverMovesGrowsByExactlyNothing) {
  // Times such as 7 / 60 have no exact binary form, so careless sums would leave a tiny slope that
  // a tolerance would hide.
  std::vector<TimedValue> readings;
  for (int minute = 6; minute <= 31; ++minute) {
    readings.push_back({minute / 60.0, 1});
  }
  const std::optional<Trend> trend = FitTrend(readings);
  ASSERT_TRUE(trend);
  EXPECT_EQ(trend->per_hour, 0);
  EXPECT_EQ(trend->per_hour_error, 0);
}

TEST(BenchTrendTest, NoLineThroughTooFewReadingsOrOneMoment) {
  EXPECT_FALSE(FitTrend({}));
  // Two readings leave n - 2 = 0 to divide by.
  EXPECT_FALSE(FitTrend({{0, 1}, {1, 2}}));
  EXPECT_FALSE(FitTrend({{1, 1}, {1, 2}, {1, 3}}));
}

}  // namespace
