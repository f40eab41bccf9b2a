/*
 * Starts a client on its game page, then another under a second profile while the first still
 * runs, and records the second's PSS and its ratio to the first's.
 */
#include "bench/second_client_figures.h"

#include <cstdio>

#include "bench/process_tree.h"

namespace bench {

void SecondClientFigures::Measure(ClientLauncher& launcher) {
  Profile profile;
  Launch first;
  const GPid first_pid = launcher.StartOnGamePage(profile, {}, true, first);
  if (!first_pid) {
    return;
  }
  Launch second;
  const GPid second_pid =
      launcher.StartOnGamePage(profile, {"--profile", "second"}, true, second);
  if (second_pid) {
    EndProcessTree(second_pid, 3000);
  }
  // Reached even when the second did not start, so the first never outlives the round.
  EndProcessTree(first_pid, 3000);
  std::fprintf(stderr, "  second client beside the first: %s MiB, alone %s\n",
               Text(second.pss_game).c_str(), Text(first.pss_game).c_str());
  // Without both readings neither figure gets a sample; 400 MiB, then 300, gives 300 and 0.75.
  if (first.pss_game && second.pss_game) {
    second_.samples[Client::kProduct].push_back(*second.pss_game);
    second_over_first_.samples[Client::kProduct].push_back(*second.pss_game /
                                                           *first.pss_game);
  }
}

}  // namespace bench
