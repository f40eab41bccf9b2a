#ifndef BROWSER_POPUP_WINDOW_H_
#define BROWSER_POPUP_WINDOW_H_

#include <webkit2/webkit2.h>

namespace browser {

// Answers a view's `create` signal (window.open, target=_blank): opens a
// separate top-level browser window whose view is related to `opener`, so the
// page keeps its handle on it and shares the session. The window shows itself
// when the engine says it is ready, follows the requested geometry, closes on
// window.close() and may open further popups. It owns itself and goes away
// when it is closed.
GtkWidget* OpenPopupWindow(WebKitWebView* opener);

}  // namespace browser

#endif  // BROWSER_POPUP_WINDOW_H_
