/*
 * Turns the text of a marks file into a list and searches that list from its front. Parsing keeps
 * the file's order, so FirstMark answers with the first match in the file, which need not have the
 * smallest time.
 */
#include "bench/timing_marks_log.h"

#include <charconv>

namespace bench {

std::vector<TimingMarkLine> ParseTimingMarks(std::string_view text) {
  std::vector<TimingMarkLine> marks;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    // Text after the last newline is dropped even if it would parse, since it may be cut short.
    if (end == std::string_view::npos) {
      break;
    }
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    long long microseconds = 0;
    const auto [after_time, error] =
        std::from_chars(line.data(), line.data() + line.size(), microseconds);
    const std::string_view rest(after_time,
                                line.data() + line.size() - after_time);
    // "1500 shown x" passes with rest " shown x", giving 1500 microseconds, name "shown" and
    // detail "x".
    if (error != std::errc() || !rest.starts_with(' ') || rest.size() < 2) {
      continue;
    }
    const std::string_view fields = rest.substr(1);
    const size_t space = fields.find(' ');
    TimingMarkLine mark;
    mark.at = std::chrono::steady_clock::time_point(
        std::chrono::microseconds(microseconds));
    mark.name = fields.substr(0, space);
    if (space != std::string_view::npos) {
      mark.detail = fields.substr(space + 1);
    }
    // Two spaces after the number leave the name empty.
    if (!mark.name.empty()) {
      marks.push_back(std::move(mark));
    }
  }
  return marks;
}

std::optional<std::chrono::steady_clock::time_point> FirstMark(
    const std::vector<TimingMarkLine>& marks,
    std::string_view name,
    std::chrono::steady_clock::time_point since,
    std::optional<std::string_view> detail) {
  for (const TimingMarkLine& mark : marks) {
    if (mark.at >= since && mark.name == name &&
        (!detail || mark.detail == *detail)) {
      return mark.at;
    }
  }
  return std::nullopt;
}

}  // namespace bench
