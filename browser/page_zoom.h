#ifndef BROWSER_PAGE_ZOOM_H_
#define BROWSER_PAGE_ZOOM_H_

#include <webkit2/webkit2.h>

#include "browser/model/zoom_steps.h"

namespace browser {

// Zooms the page of a view with the keys and the wheel, as a browser does
// (see ZoomChangeForKey and WheelZoom), by the engine's page zoom. A page
// that handles such a key or turn of the wheel itself and prevents its
// default keeps it: a game map that zooms with Ctrl and the wheel still
// does. That is why this is not the window's message filter, which sees
// every key before the page: it hears of an event only after the engine has
// given it to the page, and only when the page has left it alone.
class PageZoom {
 public:
  explicit PageZoom(WebKitWebView* view);
  PageZoom(const PageZoom&) = delete;
  PageZoom& operator=(const PageZoom&) = delete;
  ~PageZoom();

 private:
  // Whether the event was a zoom.
  bool KeyPressed(const GdkEventKey& key);
  bool Scrolled(const GdkEventScroll& scroll);
  void Zoom(ZoomChange change);

  static gboolean OnKeyPress(GtkWidget*, GdkEventKey* key, gpointer self);
  static gboolean OnScroll(GtkWidget*, GdkEventScroll* scroll, gpointer self);

  WebKitWebView* const view_;
  WheelZoom wheel_;
};

}  // namespace browser

#endif  // BROWSER_PAGE_ZOOM_H_
