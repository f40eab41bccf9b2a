#ifndef TESTS_SUPPORT_DESKTOP_POINTER_GRAB_WATCH_H_
#define TESTS_SUPPORT_DESKTOP_POINTER_GRAB_WATCH_H_

#include <gtk/gtk.h>

// Xlib's connection, named without Xlib's macros.
struct _XDisplay;

namespace desktop {

// Watches a top-level window for another client, the window manager moving
// or resizing it, taking the pointer away with a grab: the X server tells
// the window that the pointer left it for the grab. The window manager
// moves a window by the pointer's travel from the press, but sees the
// pointer only from its grab on; on a machine too busy for the window
// manager to keep up, a test that moves the pointer on must wait for the
// grab first.
class PointerGrabWatch {
 public:
  // Watches from now on; `window` must be realised.
  explicit PointerGrabWatch(GtkWidget* window);
  ~PointerGrabWatch();
  PointerGrabWatch(const PointerGrabWatch&) = delete;
  PointerGrabWatch& operator=(const PointerGrabWatch&) = delete;

  // Runs the main loop until another client has grabbed the pointer away
  // from the window since the watch began.
  bool WaitForGrab();

 private:
  // An X connection of the watch's own: GTK's would take the events.
  ::_XDisplay* display_;
  unsigned long window_;
  bool grabbed_away_ = false;
};

// Runs the main loop until no client holds the pointer grabbed. The window
// manager ends a move or resize of its own only once it has handled the
// button's release; until then the next press goes to it, not to the window
// under the pointer. Returns whether the pointer came free.
bool WaitUntilPointerFree();

}  // namespace desktop

#endif  // TESTS_SUPPORT_DESKTOP_POINTER_GRAB_WATCH_H_
