#ifndef BENCH_DRAWING_LAUNCHER_H_
#define BENCH_DRAWING_LAUNCHER_H_

#include <optional>
#include <string>
#include <vector>

#include "bench/summary.h"

namespace bench {

// What a launch is started with beyond its fresh profile: variables for its
// environment ("NAME=VALUE", in place of any of the same names) and
// arguments after the client's own, and a name for them in the launch's
// label. The default is the client as it comes.
struct LaunchSetUp {
  std::string name;
  std::vector<std::string> settings;
  std::vector<std::string> arguments;
};

// What a launch measured on one of the bench's drawing pages
// (bench/pages/NAME.html, served at /bench/NAME): the frame rate the page
// reported, where it drew at the viewport's size; the pixels of one of its
// sprites' colours the whole screen showed then; and the way the page said
// it drew ("webgl" or "canvas"), if it says.
struct DrawingMeasure {
  std::optional<double> fps;
  std::optional<double> sprites_on_screen;
  std::string path;
};

// The runner's launches, for a group of figures in a file of its own.
class DrawingLauncher {
 public:
  // Starts `client` under `set_up`, has its log-in page send it on to
  // `path` ("/bench/NAME?QUERY"; the client through a hand-off address),
  // measures it there and ends it.
  virtual DrawingMeasure MeasureDrawing(Client client,
                                        const std::string& path,
                                        const LaunchSetUp& set_up) = 0;

 protected:
  ~DrawingLauncher() = default;
};

}  // namespace bench

#endif  // BENCH_DRAWING_LAUNCHER_H_
