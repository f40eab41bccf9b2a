#ifndef BENCH_ENDURANCE_H_
#define BENCH_ENDURANCE_H_

#include "bench/client_launcher.h"

namespace bench {

// A long session of the demo client, played as a player plays it through the
// end-to-end tests' desktop driver (tests/support/desktop/desktop.h, its X11
// build): an F5 reload every 5 minutes, an F9 hide and a show from the tray
// every 10, and the game menu's "清理缓存" every 20, each seen to take effect.
// Every minute it reads the client's process tree (SampleProcessTree) and
// prints the reading; at the end, each figure's slope per hour over the
// readings after the first reload, and after the first purge, with its standard
// error and the readings' scatter about the line: what growth, if any, a longer
// session brings.
//
// The demo client is started by `launcher` and played for `seconds` once it
// shows its game page. Throws std::runtime_error off X11, and where an
// action of the player's did not take effect.
void RunEndurance(ClientLauncher& launcher, int seconds);

}  // namespace bench

#endif  // BENCH_ENDURANCE_H_
