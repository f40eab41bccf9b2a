#ifndef BENCH_ENDURANCE_H_
#define BENCH_ENDURANCE_H_

#include <glib.h>

#include "bench/client_launch.h"
#include "demo/demo_portal.h"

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
// `client` is the demo client, started in `profile` and showing its game
// page, which `portal` serves. Returns whether every action of the player's
// took effect.
bool PlayForEndurance(int seconds,
                      GPid client,
                      const Profile& profile,
                      const demo::DemoPortal& portal);

}  // namespace bench

#endif  // BENCH_ENDURANCE_H_
