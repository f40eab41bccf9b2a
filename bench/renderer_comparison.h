#ifndef BENCH_RENDERER_COMPARISON_H_
#define BENCH_RENDERER_COMPARISON_H_

#include "bench/client_launcher.h"

namespace bench {

// The floor and the client under each renderer set-up of
// bench/renderer_variants.h in turns, the peer once a round and page beside
// them all (the set-ups are the engine's, and the peer is every set-up's
// yardstick), for `rounds` rounds: the start-up figures when `start_up`,
// the canvas's when `canvas`. Prints a table for each set-up.
void CompareRenderers(ClientLauncher& launcher,
                      int rounds,
                      bool start_up,
                      bool canvas);

}  // namespace bench

#endif  // BENCH_RENDERER_COMPARISON_H_
