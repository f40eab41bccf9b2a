#include "game/repaint_throttle.h"

namespace game {

bool RepaintThrottle::ShouldRepaint(std::uint32_t now_ms) {
  // Unsigned difference, so the counter's wrap after 49.7 days is harmless.
  if (now_ms - last_repaint_ms_ < kIntervalMs) {
    return false;
  }
  last_repaint_ms_ = now_ms;
  return true;
}

}  // namespace game
