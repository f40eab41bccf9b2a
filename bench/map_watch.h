#ifndef BENCH_MAP_WATCH_H_
#define BENCH_MAP_WATCH_H_

#include <X11/Xlib.h>
#include <glib.h>

#include <chrono>
#include <optional>
#include <vector>

namespace bench {

// Notes when top-level windows appear on the X screen (a window mapped as a
// child of the root, which under a window manager is its frame), as the
// thread's GLib main loop runs. Menus and tooltips do not count.
class MapWatch {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  // Throws when there is no X display.
  MapWatch();
  MapWatch(const MapWatch&) = delete;
  MapWatch& operator=(const MapWatch&) = delete;
  ~MapWatch();

  // The first window mapped at or after `since`, if any yet.
  std::optional<TimePoint> FirstMapSince(TimePoint since) const;

 private:
  static gboolean OnEvents(gint fd, GIOCondition condition, gpointer self);

  Display* display_ = nullptr;
  guint source_ = 0;
  std::vector<TimePoint> maps_;
};

}  // namespace bench

#endif  // BENCH_MAP_WATCH_H_
