#ifndef BENCH_WEBGL_FIGURES_H_
#define BENCH_WEBGL_FIGURES_H_

#include <map>
#include <vector>

#include "bench/client_launcher.h"
#include "bench/summary.h"

namespace bench {

// The WebGL page (bench/pages/webgl.html) at 2 000 and 8 000 sprites: its
// frame rate, how many of the launches drew with WebGL (the page falls back
// to a 2D canvas where WebGL is refused), and the sprites on screen after.
// Measured twice: with the floor, the client and the peer as each comes; and,
// like with like, with the client and the peer both asked to offer WebGL:
// the client with ZERIKATH_WEBGL=1, Chromium with its software WebGL
// (--enable-unsafe-swiftshader), which it leaves off on a machine without a
// GPU.
class WebGlFigures {
 public:
  // Where the runner serves the page.
  static constexpr char kPath[] = "/bench/webgl";

  WebGlFigures();

  // One launch of each of the launcher's clients for every figure.
  void MeasureRound(ClientLauncher& launcher);

  std::vector<Figure> Figures() const;

 private:
  // The figures of one sprite count, launched one way.
  struct Group {
    Figure fps;
    Figure drew_with_webgl;
    Figure sprites_on_screen;
    // Of each client's launches that said how they drew: with WebGL, and
    // in all.
    std::map<Client, int> webgl_launches;
    std::map<Client, int> launches;
  };

  // [way][sprite count], in the order of the table.
  std::vector<std::vector<Group>> groups_;
};

}  // namespace bench

#endif  // BENCH_WEBGL_FIGURES_H_
