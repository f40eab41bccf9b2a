/*
 * Looks up when a window first appeared and chooses the watcher for a desktop: sway's for Wayland,
 * the X one for any other value.
 */
#include "bench/window_watch.h"

#include "bench/sway_window_watch.h"
#include "bench/x_map_watch.h"

namespace bench {

std::optional<WindowWatch::TimePoint> WindowWatch::FirstWindowSince(
    TimePoint since) const {
  for (const TimePoint& at : appeared_) {
    // A window that appeared exactly at `since` counts.
    if (at >= since) {
      return at;
    }
  }
  return std::nullopt;
}

std::unique_ptr<WindowWatch> WatchWindows(Desktop desktop) {
  if (desktop == Desktop::kWayland) {
    return std::make_unique<SwayWindowWatch>();
  }
  return std::make_unique<XMapWatch>();
}

}  // namespace bench
