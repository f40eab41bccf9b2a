#include "bench/trend.h"

#include <cmath>

namespace bench {

std::optional<Trend> FitTrend(const std::vector<TimedValue>& readings) {
  const double count = static_cast<double>(readings.size());
  if (readings.size() < 3) {
    return std::nullopt;
  }
  // Summed first and divided once, so that a figure that never moves has
  // its own value as the mean, and a slope of exactly nothing.
  double mean_hours = 0;
  double mean_value = 0;
  for (const TimedValue& reading : readings) {
    mean_hours += reading.hours;
    mean_value += reading.value;
  }
  mean_hours /= count;
  mean_value /= count;
  double spread_hours = 0;
  double covariance = 0;
  for (const TimedValue& reading : readings) {
    spread_hours += (reading.hours - mean_hours) * (reading.hours - mean_hours);
    covariance += (reading.hours - mean_hours) * (reading.value - mean_value);
  }
  if (spread_hours == 0) {
    return std::nullopt;
  }
  Trend trend;
  trend.per_hour = covariance / spread_hours;
  double squared_residuals = 0;
  for (const TimedValue& reading : readings) {
    const double residual = reading.value - mean_value -
                            trend.per_hour * (reading.hours - mean_hours);
    squared_residuals += residual * residual;
  }
  // Two degrees of freedom go to the line itself.
  const double variance = squared_residuals / (count - 2);
  trend.scatter = std::sqrt(variance);
  trend.per_hour_error = std::sqrt(variance / spread_hours);
  trend.count = static_cast<int>(readings.size());
  return trend;
}

}  // namespace bench
