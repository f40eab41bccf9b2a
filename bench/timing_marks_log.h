#ifndef BENCH_TIMING_MARKS_LOG_H_
#define BENCH_TIMING_MARKS_LOG_H_

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

// One line of a client's timing marks (ZERIKATH_TIMING_MARKS): when, on the
// monotonic clock the runner reads too, which mark, and its detail (an
// address, or nothing).
struct TimingMarkLine {
  std::chrono::steady_clock::time_point at;
  std::string name;
  std::string detail;
};

// The lines of a marks file's text; a line that is not "MICROSECONDS NAME
// [DETAIL]" (a client ended while writing it) is left out.
std::vector<TimingMarkLine> ParseTimingMarks(std::string_view text);

// The first mark named `name` at or after `since`, with the detail `detail`
// when one is given.
std::optional<std::chrono::steady_clock::time_point> FirstMark(
    const std::vector<TimingMarkLine>& marks,
    std::string_view name,
    std::chrono::steady_clock::time_point since,
    std::optional<std::string_view> detail = std::nullopt);

}  // namespace bench

#endif  // BENCH_TIMING_MARKS_LOG_H_
