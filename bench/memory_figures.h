#ifndef BENCH_MEMORY_FIGURES_H_
#define BENCH_MEMORY_FIGURES_H_

#include <vector>

#include "bench/launch.h"
#include "bench/summary.h"

namespace bench {

// What a client's whole process tree holds in memory (its proportional set
// size) once settled on the log-in page, and then on the game page.
class MemoryFigures {
 public:
  void Record(Client client, const Launch& launch) {
    Add(login_, client, launch.pss_login);
    Add(game_, client, launch.pss_game);
  }

  std::vector<Figure> Figures() const { return {login_, game_}; }

 private:
  Figure login_{"PSS of the process tree, log-in page", "MiB", {}};
  Figure game_{"PSS of the process tree, game page", "MiB", {}};
};

}  // namespace bench

#endif  // BENCH_MEMORY_FIGURES_H_
