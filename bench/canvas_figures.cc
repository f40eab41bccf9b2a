/*
 * Collects the canvas page's frame rates and on-screen pixel counts by client and sprite count. An
 * index into kDrawingSpriteCounts picks the same slot in both figure arrays, from construction
 * through recording. Each round launches the clients and records their measures; Figures then
 * hands out copies.
 */
#include "bench/canvas_figures.h"

namespace bench {

std::string CanvasFigures::Path(int sprites) {
  return "/bench/canvas?sprites=" + std::to_string(sprites);
}

CanvasFigures::CanvasFigures() {
  for (size_t index = 0; index < std::size(kDrawingSpriteCounts); ++index) {
    const std::string canvas =
        "canvas, " + std::to_string(kDrawingSpriteCounts[index]) + " sprites";
    fps_[index] = {canvas, "fps", {}};
    on_screen_[index] = {
        canvas + ", on screen after: pixels of one of its colours", "px", {}};
  }
}

void CanvasFigures::MeasureRound(ClientLauncher& launcher) {
  for (size_t index = 0; index < std::size(kDrawingSpriteCounts); ++index) {
    for (Client client : launcher.Clients()) {
      Record(index, client,
             launcher.MeasureDrawing(client, Path(kDrawingSpriteCounts[index]),
                                     {}));
    }
  }
}

void CanvasFigures::Record(size_t index,
                           Client client,
                           const DrawingMeasure& measure) {
  Add(fps_[index], client, measure.fps);
  Add(on_screen_[index], client, measure.sprites_on_screen);
}

std::vector<Figure> CanvasFigures::Figures() const {
  std::vector<Figure> figures(std::begin(fps_), std::end(fps_));
  // Frame rates come first, for 2000 and then 8000 sprites, and the pixel counts follow in the
  // same order.
  figures.insert(figures.end(), std::begin(on_screen_), std::end(on_screen_));
  return figures;
}

}  // namespace bench
