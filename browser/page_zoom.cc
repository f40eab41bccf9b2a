/*
 * Turns key and scroll events on the view into a ZoomChange, which Zoom applies to the engine's
 * current level. That level is read afresh each time, so the only state kept here besides the view
 * is the wheel's partial notch. A handler returns true for an event it used, which ends GTK's
 * handling of it.
 */
#include "browser/page_zoom.h"

#include "platform/guard.h"

namespace browser {

PageZoom::PageZoom(WebKitWebView* view) : view_(view) {
  // After the engine's own handlers, which give the event to the page first:
  // these hear of it only when the page has not prevented its default.
  g_signal_connect_after(view_, "key-press-event", G_CALLBACK(OnKeyPress),
                         this);
  g_signal_connect_after(view_, "scroll-event", G_CALLBACK(OnScroll), this);
}

PageZoom::~PageZoom() {
  // The handlers hold a bare pointer to this object, so they must go with it; the view has to be
  // still alive here.
  g_signal_handlers_disconnect_by_data(view_, this);
}

bool PageZoom::KeyPressed(const GdkEventKey& key) {
  const ZoomChange change = ZoomChangeForKey(
      key.keyval, key.state & GDK_CONTROL_MASK, key.state & GDK_MOD1_MASK);
  Zoom(change);
  return change != ZoomChange::kNone;
}

bool PageZoom::Scrolled(const GdkEventScroll& scroll) {
  if (!(scroll.state & GDK_CONTROL_MASK)) {
    return false;
  }
  switch (scroll.direction) {
    case GDK_SCROLL_UP:
      Zoom(wheel_.OnScroll(-1));
      return true;
    case GDK_SCROLL_DOWN:
      Zoom(wheel_.OnScroll(1));
      return true;
    case GDK_SCROLL_SMOOTH:
      // WheelZoom would take a zero for a downward turn and drop an upward part already gathered.
      if (scroll.delta_y == 0) {
        return false;
      }
      // Three events of -0.4 add up to -1.2, so the third zooms in; the first two are used up
      // without a step.
      Zoom(wheel_.OnScroll(scroll.delta_y));
      return true;
    case GDK_SCROLL_LEFT:
    case GDK_SCROLL_RIGHT:
      return false;
  }
  return false;
}

void PageZoom::Zoom(ZoomChange change) {
  if (change != ZoomChange::kNone) {
    webkit_web_view_set_zoom_level(
        view_, ZoomLevelAfter(webkit_web_view_get_zoom_level(view_), change));
  }
}

gboolean PageZoom::OnKeyPress(GtkWidget*, GdkEventKey* key, gpointer self) {
  return platform::Guarded(
      [&] { return static_cast<PageZoom*>(self)->KeyPressed(*key); });
}

gboolean PageZoom::OnScroll(GtkWidget*, GdkEventScroll* scroll, gpointer self) {
  return platform::Guarded(
      [&] { return static_cast<PageZoom*>(self)->Scrolled(*scroll); });
}

}  // namespace browser
