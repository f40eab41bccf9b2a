#ifndef CONTROLS_EXPOSE_WATCH_H_
#define CONTROLS_EXPOSE_WATCH_H_

#include <gtk/gtk.h>

#include <functional>

namespace controls {

// Reports when the window system asks for a widget's area to be drawn again,
// for example because a window that covered it went away. GTK turns such
// exposes into the same redraws as its own, so they are caught on the native
// window before that. Only X11 sends them; on Wayland the compositor keeps the
// window's contents and nothing is ever reported.
class ExposeWatch {
 public:
  ExposeWatch(GtkWidget* widget, std::function<void()> on_expose);
  ExposeWatch(const ExposeWatch&) = delete;
  ExposeWatch& operator=(const ExposeWatch&) = delete;
  ~ExposeWatch();

 private:
  static void OnRealize(GtkWidget* widget, gpointer self);
  static void OnUnrealize(GtkWidget* widget, gpointer self);
  static GdkFilterReturn OnNativeEvent(GdkXEvent* native,
                                       GdkEvent* event,
                                       gpointer self);

  void Watch();
  void Unwatch();

  GtkWidget* widget_;
  std::function<void()> on_expose_;
  // The native window that contains the widget, while it is watched.
  GdkWindow* native_ = nullptr;
};

}  // namespace controls

#endif  // CONTROLS_EXPOSE_WATCH_H_
