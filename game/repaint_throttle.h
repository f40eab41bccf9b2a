#ifndef GAME_REPAINT_THROTTLE_H_
#define GAME_REPAINT_THROTTLE_H_

#include <cstdint>

namespace game {

// Decides when a paint of the title bar forces a full repaint of it: at most
// once per interval, however many paints arrive, so the repaint it causes
// forces nothing further.
class RepaintThrottle {
 public:
  static constexpr std::uint32_t kIntervalMs = 100;

  // Whether a paint at tick `now_ms` (a wrapping millisecond counter) forces
  // a repaint; if so, that repaint is the last one from now on.
  bool ShouldRepaint(std::uint32_t now_ms);

 private:
  std::uint32_t last_repaint_ms_ = 0;
};

}  // namespace game

#endif  // GAME_REPAINT_THROTTLE_H_
