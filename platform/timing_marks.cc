/*
 * Appends timestamped lines to a file named by the environment. The first mark opens the file and
 * the static pointer keeps the outcome, so a failed open is reported once and later marks return
 * early. Details are stripped before they are written.
 */
#include "platform/timing_marks.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

std::FILE* OpenMarksFile() {
  const char* path = std::getenv("ZERIKATH_TIMING_MARKS");
  if (!path || !*path) {
    return nullptr;
  }
  // Not passed on to the engine's processes.
  std::FILE* file = std::fopen(path, "ae");
  if (!file) {
    std::fprintf(stderr, "zerikath: cannot write timing marks to %s\n", path);
  }
  return file;
}

}  // namespace

std::string AddressForTimingMark(std::string_view address) {
  std::string kept(address.substr(0, address.find_first_of("?#")));
  for (size_t authority = kept.find("://"); authority != std::string::npos;
       authority = kept.find("://", authority + 3)) {
    const size_t start = authority + 3;
    const size_t end = kept.find_first_of("/|", start);
    // The last '@' before the end counts, so a password holding '@' goes whole. With an empty
    // authority the search starts before `start`, hence the `at >= start` test.
    const size_t at =
        kept.rfind('@', end == std::string::npos ? kept.size() : end - 1);
    if (at != std::string::npos && at >= start &&
        (end == std::string::npos || at < end)) {
      kept.erase(start, at + 1 - start);
    }
  }
  return kept;
}

void TimingMark(std::string_view name, std::string_view detail) {
  static std::FILE* const file = OpenMarksFile();
  if (!file) {
    return;
  }
  const std::string kept = AddressForTimingMark(detail);
  const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
  std::fprintf(file, "%lld %.*s%s%.*s\n", static_cast<long long>(now.count()),
               static_cast<int>(name.size()), name.data(),
               kept.empty() ? "" : " ", static_cast<int>(kept.size()),
               kept.data());
  // Each line reaches the file at once: a client the benchmark ends keeps
  // no marks back.
  std::fflush(file);
}

}  // namespace platform
