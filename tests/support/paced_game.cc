/*
 * Picks a visibility report out of those a page sent and turns its counts into a rate.
 */
#include "tests/support/paced_game.h"

#include <cstdlib>

namespace test_support {

std::optional<ServedRequest> VisibilityReport(
    const std::vector<ServedRequest>& reports,
    const std::string& state) {
  // For visible, hidden, visible, asking for "visible" gives the third report: the first precedes
  // any hiding.
  bool hidden = false;
  for (const ServedRequest& report : reports) {
    const std::string reported = report.QueryValue("state").value_or("");
    if (reported == state && (hidden || state == "hidden")) {
      return report;
    }
    hidden = hidden || reported == "hidden";
  }
  return std::nullopt;
}

double TicksPerSecond(const ServedRequest& report) {
  const double ticks =
      std::atof(report.QueryValue("ticks").value_or("").c_str());
  // 20 ticks in 2000 ms give 20 / 2 = 10 a second.
  const double seconds =
      std::atof(report.QueryValue("ms").value_or("").c_str()) / 1000;
  return ticks / seconds;
}

}  // namespace test_support
