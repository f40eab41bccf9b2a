/*
 * Runs the purge program once for each cached-resource count and turns the line it prints into
 * samples. The three arrays of figures share one index with kCachedResourceCounts, so a size's
 * duration, stall and wait sit in the same slot. A round adds one sample to each of the three or,
 * when the run fails or its output does not parse, to none, which keeps their sample counts equal.
 */
#include "bench/purge_figures.h"

#include <cstdio>
#include <optional>
#include <string>

#include "bench/client_launch.h"

namespace bench {

PurgeFigures::PurgeFigures() {
  for (size_t index = 0; index < std::size(kCachedResourceCounts); ++index) {
    const std::string count = std::to_string(kCachedResourceCounts[index]);
    purge_[index] = {"purge, " + count + " cached resources", "s", {}};
    stall_[index] = {
        "longest main-loop stall during purge of " + count, "ms", {}};
    stall_waiting_[index] = {
        "of that stall, waiting for a core, purge of " + count, "ms", {}};
  }
}

void PurgeFigures::MeasureRound() {
  for (size_t index = 0; index < std::size(kCachedResourceCounts); ++index) {
    MeasurePurge(index);
  }
}

std::vector<Figure> PurgeFigures::Figures() const {
  std::vector<Figure> figures(std::begin(purge_), std::end(purge_));
  figures.insert(figures.end(), std::begin(stall_), std::end(stall_));
  figures.insert(figures.end(), std::begin(stall_waiting_),
                 std::end(stall_waiting_));
  return figures;
}

void PurgeFigures::MeasurePurge(size_t index) {
  Profile profile;
  const int count = kCachedResourceCounts[index];
  const std::optional<std::string> output = RunToEnd(
      {ZERIKATH_BENCH_PURGE, std::to_string(count)}, profile.Environment());
  if (!output) {
    std::fprintf(stderr, "  purge of %d failed\n", count);
    return;
  }
  int cached = 0;
  double purge_ms = 0;
  double stall_ms = 0;
  double waiting_ms = 0;
  // All four fields must parse before a sample is kept. `cached` goes to the progress line alone:
  // the figures stay filed under the count asked for.
  if (std::sscanf(output->c_str(),
                  "cached=%d purge_ms=%lf longest_stall_ms=%lf "
                  "stall_waiting_ms=%lf",
                  &cached, &purge_ms, &stall_ms, &waiting_ms) != 4) {
    return;
  }
  std::fprintf(stderr,
               "  purge    %6d asked, %6d cached: %.0f ms, "
               "longest stall %.1f ms (%.1f ms of it waiting for a core)\n",
               count, cached, purge_ms, stall_ms, waiting_ms);
  // This figure's unit is seconds, so purge_ms=2500 is stored as 2.5; the two stall figures stay
  // in milliseconds.
  purge_[index].samples[Client::kProduct].push_back(purge_ms / 1000);
  stall_[index].samples[Client::kProduct].push_back(stall_ms);
  stall_waiting_[index].samples[Client::kProduct].push_back(waiting_ms);
}

}  // namespace bench
