#ifndef TESTS_SUPPORT_DESKTOP_SWAY_WINDOW_WATCH_H_
#define TESTS_SUPPORT_DESKTOP_SWAY_WINDOW_WATCH_H_

#include <glib.h>

#include "tests/support/desktop/window_watch.h"
#include "tests/support/wayland/sway_ipc.h"

namespace desktop {

// Windows appearing on sway: its "new" window event, which it sends as it
// maps a toplevel, once the client has committed the window's first buffer.
// Menus and pop-ups are not sway's windows and do not count.
class SwayWindowWatch : public WindowWatch {
 public:
  // Throws when there is no sway to reach.
  SwayWindowWatch();
  ~SwayWindowWatch() override;

 private:
  static gboolean OnEvent(gint fd, GIOCondition condition, gpointer self);

  test_support::SwayIpc sway_;
  guint source_ = 0;
};

}  // namespace desktop

#endif  // TESTS_SUPPORT_DESKTOP_SWAY_WINDOW_WATCH_H_
