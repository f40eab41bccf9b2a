#ifndef BENCH_CANVAS_FIGURES_H_
#define BENCH_CANVAS_FIGURES_H_

#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "bench/client_launcher.h"
#include "bench/summary.h"

namespace bench {

// The canvas page (bench/pages/canvas.html) at 2 000 and 8 000 sprites: its
// frame rate where it drew at the viewport's size, and the pixels of one of
// its sprites' colours the screen showed after.
class CanvasFigures {
 public:
  // Where the runner serves the page with `sprites` sprites.
  static std::string Path(int sprites);

  CanvasFigures();

  // One launch of each of the launcher's clients for each sprite count.
  void MeasureRound(ClientLauncher& launcher);

  // A launch that went on to the canvas of kDrawingSpriteCounts[index] sprites.
  void Record(size_t index, Client client, const DrawingMeasure& measure);

  std::vector<Figure> Figures() const;

 private:
  Figure fps_[std::size(kDrawingSpriteCounts)];
  Figure on_screen_[std::size(kDrawingSpriteCounts)];
};

}  // namespace bench

#endif  // BENCH_CANVAS_FIGURES_H_
