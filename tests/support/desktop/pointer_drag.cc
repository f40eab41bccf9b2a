/*
 * Drives a left-button drag through xdotool, settling after the press and after each move before
 * going on.
 */
#include "tests/support/desktop/pointer_drag.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/desktop/pointer_grab_watch.h"
#include "tests/support/desktop/x_input.h"

namespace desktop {

void DragPointer(GtkWidget* window,
                 int step_dx,
                 int step_dy,
                 bool by_window_manager,
                 const std::function<void(int step)>& after_step) {
  // The window manager may still be ending a drag before this one.
  ASSERT_TRUE(WaitUntilPointerFree())
      << "the window manager never let the pointer go";
  // Made before the press, since the watch sees only grabs that come after it begins.
  PointerGrabWatch grab(window);
  Xdotool("mousedown 1");
  Settle();
  for (int step = 1; step <= 10; ++step) {
    // The -- keeps a negative step from being read as an option.
    Xdotool("mousemove_relative -- " + std::to_string(step_dx) + " " +
            std::to_string(step_dy));
    Settle();
    if (step == 1 && by_window_manager) {
      ASSERT_TRUE(grab.WaitForGrab())
          << "the window manager never took the drag";
    }
    if (step > 1 && after_step) {
      after_step(step);
      // An ASSERT inside the callback returns only from the callback, so the loop has to look for
      // the failure itself.
      if (testing::Test::HasFatalFailure()) {
        return;
      }
    }
  }
}

}  // namespace desktop
