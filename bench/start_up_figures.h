#ifndef BENCH_START_UP_FIGURES_H_
#define BENCH_START_UP_FIGURES_H_

#include <vector>

#include "bench/launch.h"
#include "bench/summary.h"

namespace bench {

// How long a client takes from its launch to its log-in page: to the page's
// load event, to its first contentful paint, to the page on screen, and to
// its first mapped window.
class StartUpFigures {
 public:
  void Record(Client client, const Launch& launch) {
    Add(load_, client, launch.to_load);
    Add(paint_, client, launch.to_paint);
    Add(map_, client, launch.to_map);
    Add(screen_, client, launch.to_screen);
  }

  std::vector<Figure> Figures() const { return {load_, paint_, screen_, map_}; }

 private:
  Figure load_{"start-up: launch to log-in page's load event", "s", {}};
  Figure paint_{"start-up: launch to log-in page's first contentful paint",
                "s",
                {}};
  Figure map_{"start-up: launch to first mapped window", "s", {}};
  Figure screen_{"start-up: launch to log-in page on screen", "s", {}};
};

}  // namespace bench

#endif  // BENCH_START_UP_FIGURES_H_
