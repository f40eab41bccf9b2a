#ifndef BENCH_SECOND_CLIENT_FIGURES_H_
#define BENCH_SECOND_CLIENT_FIGURES_H_

#include <vector>

#include "bench/client_launcher.h"
#include "bench/summary.h"

namespace bench {

// Two clients of the product side by side on their game pages, the second
// with a profile of its own (--profile), as a player of two accounts runs
// them: what the second costs, against what the first cost alone.
class SecondClientFigures {
 public:
  void Measure(ClientLauncher& launcher);

  std::vector<Figure> Figures() const { return {second_, second_over_first_}; }

 private:
  Figure second_{
      "PSS of a second client beside the first (own profile), game page",
      "MiB",
      {}};
  Figure second_over_first_{"PSS of that second client / of the first alone",
                            "x",
                            {}};
};

}  // namespace bench

#endif  // BENCH_SECOND_CLIENT_FIGURES_H_
