/*
 * Gives the caller the watch that fits the desktop kind, and answers from the times that watch has
 * noted, in the order it noted them.
 */
#include "tests/support/desktop/window_watch.h"

#include "tests/support/desktop/sway_window_watch.h"
#include "tests/support/desktop/x_map_watch.h"

namespace desktop {

std::optional<WindowWatch::TimePoint> WindowWatch::FirstWindowSince(
    TimePoint since) const {
  for (const TimePoint& at : appeared_) {
    if (at >= since) {
      return at;
    }
  }
  return std::nullopt;
}

std::unique_ptr<WindowWatch> WatchWindows(Kind kind) {
  if (kind == Kind::kWayland) {
    return std::make_unique<SwayWindowWatch>();
  }
  return std::make_unique<XMapWatch>();
}

}  // namespace desktop
