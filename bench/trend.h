#ifndef BENCH_TREND_H_
#define BENCH_TREND_H_

#include <optional>
#include <vector>

namespace bench {

// One reading of a figure, and when it was taken.
struct TimedValue {
  double hours = 0;
  double value = 0;
};

// The straight line that fits a figure's readings best (least squares): how
// fast the figure grows, and how far the readings stray from the line.
struct Trend {
  double per_hour = 0;
  // The standard error of `per_hour`: a slope within about twice this of
  // zero is no growth the readings can tell from their scatter.
  double per_hour_error = 0;
  // The readings' standard deviation about the line.
  double scatter = 0;
  int count = 0;
};

// Nothing for fewer than three readings, or for readings all taken at once.
std::optional<Trend> FitTrend(const std::vector<TimedValue>& readings);

}  // namespace bench

#endif  // BENCH_TREND_H_
