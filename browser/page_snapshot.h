#ifndef BROWSER_PAGE_SNAPSHOT_H_
#define BROWSER_PAGE_SNAPSHOT_H_

#include <gio/gio.h>

#include <functional>
#include <string>

typedef struct _WebKitWebView WebKitWebView;

namespace browser {

// A picture of what a page shows, or why there is none.
struct PageSnapshot {
  // A PNG picture; empty when there is none.
  std::string png;
  // What the engine said, when there is no picture.
  std::string error;
};

// Takes a picture of the part of the page that `view` shows, canvas and WebGL
// included, in device pixels: a view of 1532 x 830 on a screen of scale 2
// gives 3064 x 1660. The picture is encoded away from this thread, so that
// the page does not stop meanwhile; `done` runs on this thread with it, or
// never, once `cancellable` is cancelled.
void TakePageSnapshot(WebKitWebView* view,
                      GCancellable* cancellable,
                      std::function<void(const PageSnapshot&)> done);

}  // namespace browser

#endif  // BROWSER_PAGE_SNAPSHOT_H_
