#ifndef TESTS_SUPPORT_DESKTOP_X_MAP_WATCH_H_
#define TESTS_SUPPORT_DESKTOP_X_MAP_WATCH_H_

#include <X11/Xlib.h>
#include <glib.h>

#include "tests/support/desktop/window_watch.h"

namespace desktop {

// Windows appearing on the X screen: a window mapped as a child of the root,
// which under a window manager is its frame. Menus and tooltips are
// override-redirect and do not count.
class XMapWatch : public WindowWatch {
 public:
  // Throws when there is no X display.
  XMapWatch();
  ~XMapWatch() override;

 private:
  static gboolean OnEvents(gint fd, GIOCondition condition, gpointer self);

  Display* display_ = nullptr;
  guint source_ = 0;
};

}  // namespace desktop

#endif  // TESTS_SUPPORT_DESKTOP_X_MAP_WATCH_H_
