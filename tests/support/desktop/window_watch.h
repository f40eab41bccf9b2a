#ifndef TESTS_SUPPORT_DESKTOP_WINDOW_WATCH_H_
#define TESTS_SUPPORT_DESKTOP_WINDOW_WATCH_H_

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "tests/support/desktop/session.h"

namespace desktop {

// Notes when top-level windows appear on the desktop, as the thread's GLib
// main loop runs. Menus, tooltips and pop-ups do not count. Each desktop
// tells it its own way (XMapWatch, SwayWindowWatch).
class WindowWatch {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;

  WindowWatch() = default;
  WindowWatch(const WindowWatch&) = delete;
  WindowWatch& operator=(const WindowWatch&) = delete;
  virtual ~WindowWatch() = default;

  // The first window that appeared at or after `since`, if any yet.
  std::optional<TimePoint> FirstWindowSince(TimePoint since) const;

 protected:
  void Appeared(TimePoint at) { appeared_.push_back(at); }

 private:
  std::vector<TimePoint> appeared_;
};

// The watch for `desktop`; throws std::runtime_error when that desktop
// cannot be reached.
std::unique_ptr<WindowWatch> WatchWindows(Kind kind);

}  // namespace desktop

#endif  // TESTS_SUPPORT_DESKTOP_WINDOW_WATCH_H_
