#ifndef BENCH_PURGE_FIGURES_H_
#define BENCH_PURGE_FIGURES_H_

#include <iterator>
#include <vector>

#include "bench/summary.h"

namespace bench {

// The game menu's purge of the engine's caches, by the bench's purge program
// (bench/purge.cc) with 100 to 100 000 resources cached: how long it takes,
// the main loop's longest stall meanwhile, and how much of that stall was a
// wait for a core. The product's alone.
class PurgeFigures {
 public:
  PurgeFigures();

  // One purge of each size.
  void MeasureRound();

  // The durations, then the stalls, then their waits.
  std::vector<Figure> Figures() const;

 private:
  static constexpr int kCachedResourceCounts[] = {100, 1000, 10000, 100000};

  void MeasurePurge(size_t index);

  Figure purge_[std::size(kCachedResourceCounts)];
  Figure stall_[std::size(kCachedResourceCounts)];
  Figure stall_waiting_[std::size(kCachedResourceCounts)];
};

}  // namespace bench

#endif  // BENCH_PURGE_FIGURES_H_
