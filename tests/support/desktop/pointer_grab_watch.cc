#include "tests/support/desktop/pointer_grab_watch.h"

#include <gtest/gtest.h>

#include "tests/support/main_loop.h"

// Last: Xlib defines macros (None, Bool) that clash with other headers.
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

namespace desktop {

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
  return display_ && test_support::RunUntil([&] {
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

bool WaitUntilPointerFree() {
  Display* display = XOpenDisplay(
      DisplayString(gdk_x11_display_get_xdisplay(gdk_display_get_default())));
  if (!display) {
    return false;
  }
  const bool came_free = test_support::RunUntil([&] {
    // A grab of our own on the window the pointer is in succeeds only when
    // no other client holds one, and, taken on that very window, sends no
    // window a crossing event.
    Window window = DefaultRootWindow(display);
    Window root = None;
    Window child = None;
    int root_x = 0;
    int root_y = 0;
    int x = 0;
    int y = 0;
    unsigned int buttons = 0;
    while (XQueryPointer(display, window, &root, &child, &root_x, &root_y, &x,
                         &y, &buttons) &&
           child != None) {
      window = child;
    }
    if (XGrabPointer(display, window, False, 0, GrabModeAsync, GrabModeAsync,
                     None, None, CurrentTime) != GrabSuccess) {
      return false;
    }
    XUngrabPointer(display, CurrentTime);
    XSync(display, False);
    return true;
  });
  XCloseDisplay(display);
  return came_free;
}

}  // namespace desktop
