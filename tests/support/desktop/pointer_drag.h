#ifndef TESTS_SUPPORT_DESKTOP_POINTER_DRAG_H_
#define TESTS_SUPPORT_DESKTOP_POINTER_DRAG_H_

#include <gtk/gtk.h>

#include <functional>

namespace desktop {

// Presses the left button where the pointer is and moves the pointer ten
// steps of (step_dx, step_dy), each handled by us before the next; the
// button stays down. The window manager moves or resizes a window by the
// pointer's travel from the press, but sees the pointer only from its grab
// on: a drag it carries out (`by_window_manager`) waits for its grab of
// `window` after the first step, which passes the drag threshold.
// `after_step(step)` runs after each step from the second on; a fatal
// failure in it ends the drag.
void DragPointer(GtkWidget* window,
                 int step_dx,
                 int step_dy,
                 bool by_window_manager,
                 const std::function<void(int step)>& after_step = nullptr);

}  // namespace desktop

#endif  // TESTS_SUPPORT_DESKTOP_POINTER_DRAG_H_
