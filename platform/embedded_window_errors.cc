#include "platform/embedded_window_errors.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <algorithm>
#include <deque>

namespace platform {

namespace {

// The few most recent embedded windows: an error may arrive a while after
// its window has gone, and window ids are used again once freed.
constexpr size_t kRemembered = 8;

struct Filter {
  XErrorHandler toolkit_handler = nullptr;
  std::deque<unsigned long> windows;
};

Filter& TheFilter() {
  static Filter filter;
  return filter;
}

int OnXError(Display* display, XErrorEvent* error) {
  Filter& filter = TheFilter();
  if (std::find(filter.windows.begin(), filter.windows.end(),
                error->resourceid) != filter.windows.end()) {
    return 0;
  }
  return filter.toolkit_handler(display, error);
}

}  // namespace

void IgnoreErrorsOnEmbeddedWindow(GdkDisplay* display, unsigned long window) {
  if (!display || !GDK_IS_X11_DISPLAY(display) || !window) {
    return;
  }
  Filter& filter = TheFilter();
  if (!filter.toolkit_handler) {
    // The toolkit's own handler stays in charge of every other error, and of
    // its error traps, which install it for their time.
    filter.toolkit_handler = XSetErrorHandler(OnXError);
  }
  filter.windows.push_back(window);
  if (filter.windows.size() > kRemembered) {
    filter.windows.pop_front();
  }
}

}  // namespace platform
