/*
 * Hooks a GDK filter onto the native X11 window that holds a widget and calls back when an Expose
 * overlaps the widget's own window. The filter follows the realize and unrealize signals, because
 * the widget has a window only between them. It merely observes: events go on to GTK either way.
 */
#include "controls/expose_watch.h"

#include <utility>

#ifdef GDK_WINDOWING_X11
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#endif

#include "platform/guard.h"

namespace controls {

ExposeWatch::ExposeWatch(GtkWidget* widget, std::function<void()> on_expose)
    : widget_(widget), on_expose_(std::move(on_expose)) {
  g_signal_connect(widget_, "realize", G_CALLBACK(OnRealize), this);
  g_signal_connect(widget_, "unrealize", G_CALLBACK(OnUnrealize), this);
  // A widget realized before this point will not send the signal again, so the filter is installed
  // here.
  if (gtk_widget_get_realized(widget_)) {
    Watch();
  }
}

ExposeWatch::~ExposeWatch() {
  // The filter and the signal handlers both carry `this`, so both go before the object does; the
  // widget must still exist here.
  Unwatch();
  g_signal_handlers_disconnect_by_data(widget_, this);
}

void ExposeWatch::OnRealize(GtkWidget*, gpointer self) {
  platform::Guarded([&] { static_cast<ExposeWatch*>(self)->Watch(); });
}

void ExposeWatch::OnUnrealize(GtkWidget*, gpointer self) {
  platform::Guarded([&] { static_cast<ExposeWatch*>(self)->Unwatch(); });
}

void ExposeWatch::Watch() {
  // Makes a repeated call harmless: without it the old filter and the reference in native_ would
  // be left behind.
  Unwatch();
#ifdef GDK_WINDOWING_X11
  GdkWindow* native = gtk_widget_get_window(widget_);
  // A GDK window may have no X window of its own; its exposes then arrive at the nearest ancestor
  // that has one.
  while (native && !gdk_window_has_native(native)) {
    native = gdk_window_get_parent(native);
  }
  if (native && GDK_IS_X11_WINDOW(native)) {
    native_ = GDK_WINDOW(g_object_ref(native));
    gdk_window_add_filter(native_, &ExposeWatch::OnNativeEvent, this);
  }
#endif
}

void ExposeWatch::Unwatch() {
  if (native_) {
    gdk_window_remove_filter(native_, &ExposeWatch::OnNativeEvent, this);
    g_object_unref(native_);
    native_ = nullptr;
  }
}

GdkFilterReturn ExposeWatch::OnNativeEvent(GdkXEvent* native,
                                           GdkEvent*,
                                           gpointer self) {
  platform::Guarded([&] {
#ifdef GDK_WINDOWING_X11
    const auto* xevent = static_cast<const XEvent*>(native);
    auto* watch = static_cast<ExposeWatch*>(self);
    GdkWindow* own = gtk_widget_get_window(watch->widget_);
    if (xevent->type != Expose || !own ||
        !gtk_widget_get_mapped(watch->widget_)) {
      return;
    }
    // The expose rectangle is in the native window's coordinates, and the
    // widget's window lies somewhere inside it.
    double x = 0;
    double y = 0;
    // Adds up the offsets on the way: a window at (10, 5) in a parent at (20, 30) ends as (30,
    // 35).
    for (GdkWindow* window = own; window && window != watch->native_;
         window = gdk_window_get_parent(window)) {
      gdk_window_coords_to_parent(window, x, y, &x, &y);
    }
    const GdkRectangle exposed = {xevent->xexpose.x, xevent->xexpose.y,
                                  xevent->xexpose.width,
                                  xevent->xexpose.height};
    const GdkRectangle area = {static_cast<int>(x), static_cast<int>(y),
                               gdk_window_get_width(own),
                               gdk_window_get_height(own)};
    if (gdk_rectangle_intersect(&exposed, &area, nullptr)) {
      watch->on_expose_();
    }
#else
    (void)native;
    (void)self;
#endif
  });
  return GDK_FILTER_CONTINUE;
}

}  // namespace controls
