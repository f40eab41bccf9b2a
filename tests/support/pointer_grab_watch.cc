#include "tests/support/pointer_grab_watch.h"

#include <gtest/gtest.h>

#include "tests/support/main_loop.h"

// Last: Xlib defines macros (None, Bool) that clash with other headers.
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

namespace test_support {

PointerGrabWatch::PointerGrabWatch(GtkWidget* window)
    : display_(XOpenDisplay(DisplayString(
          gdk_x11_display_get_xdisplay(gtk_widget_get_display(window))))),
      window_(gdk_x11_window_get_xid(gtk_widget_get_window(window))) {
  EXPECT_TRUE(display_);
  if (display_) {
    XSelectInput(display_, window_, LeaveWindowMask);
    XSync(display_, False);
  }
}

PointerGrabWatch::~PointerGrabWatch() {
  if (display_) {
    XCloseDisplay(display_);
  }
}

bool PointerGrabWatch::WaitForGrab() {
  return display_ && RunUntil([&] {
           // The round trip brings every event sent before it, whichever
           // client's request caused it.
           XSync(display_, False);
           while (!grabbed_away_ && XPending(display_) > 0) {
             XEvent event;
             XNextEvent(display_, &event);
             grabbed_away_ = event.type == LeaveNotify &&
                             event.xcrossing.mode == NotifyGrab;
           }
           return grabbed_away_;
         });
}

}  // namespace test_support
