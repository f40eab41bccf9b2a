#ifndef BROWSER_SHARED_PROCESS_VIEWS_H_
#define BROWSER_SHARED_PROCESS_VIEWS_H_

#include <webkit2/webkit2.h>

namespace browser {

// The views that keep the shared web process known: a new view made related
// to one of them runs in that process.

// A live view in the shared process, to relate a new view to; none before
// the first view joins.
WebKitWebView* SharedProcessView();

// Makes `view`, made related to SharedProcessView(), one of the views that
// keep the shared process known.
void JoinSharedProcess(WebKitWebView* view);

}  // namespace browser

#endif  // BROWSER_SHARED_PROCESS_VIEWS_H_
