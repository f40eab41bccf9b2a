#ifndef BENCH_HIDDEN_GAME_H_
#define BENCH_HIDDEN_GAME_H_

#include <glib.h>

#include <vector>

#include "bench/client_launcher.h"
#include "bench/summary.h"
#include "local_http/server.h"

namespace bench {

// What a game costs, and how it keeps its pace, while the player does not
// look at it: a game page that draws every animation frame and runs a 100
// ms timer (bench/pages/canvas.html with "timer" in its query) in the
// client's game window shown, then minimised, then hidden to the tray, each
// for a while. Its timer's runs a second, from
// the page's own reports, and the CPU share of the client's whole process
// tree (web, network and sandbox processes included), in per cent of one
// core. X11 only: the window is minimised and F9 pressed with xdotool, and
// a Wayland compositor tells a client nothing of its minimising.
class HiddenGameFigures {
 public:
  // One round: the product launched on the page by `launcher`, on X11.
  void MeasureRound(ClientLauncher& launcher);

  std::vector<Figure> Table() const;

 private:
  // Once the client whose process tree `client` leads shows the page in its
  // game window, which has the keyboard; `portal` serves the page and keeps
  // its reports.
  void Measure(GPid client, const local_http::Server& portal);

  Figure ticks_[3] = {
      {"hidden game: timer runs a second, shown", "/s", {}},
      {"hidden game: timer runs a second, minimised", "/s", {}},
      {"hidden game: timer runs a second, hidden to the tray", "/s", {}},
  };
  Figure cpu_[3] = {
      {"hidden game: CPU of the process tree, shown", "%", {}},
      {"hidden game: CPU of the process tree, minimised", "%", {}},
      {"hidden game: CPU of the process tree, hidden to the tray", "%", {}},
  };
  Figure hidden_over_shown_{"hidden game: CPU hidden to the tray / shown",
                            "x",
                            {}};
};

}  // namespace bench

#endif  // BENCH_HIDDEN_GAME_H_
