#ifndef BROWSER_SHARED_WEB_PROCESS_H_
#define BROWSER_SHARED_WEB_PROCESS_H_

// The engine's type, named without its headers: what starts the process
// early (the program's entry) has no WebKit include path.
typedef struct _WebKitWebView WebKitWebView;

namespace browser {

// The one web process the windows' browsers share (see
// WebBrowser::Process::kSharedWithWindows).

// Starts the shared web process now, ahead of the first page, so that it
// starts up while the windows are being built rather than after: an empty
// page that no window shows keeps it. Call it once GTK is up.
void StartSharedWebProcess();

// A live view in the shared process, to relate a new view to; none before
// the first view joins.
WebKitWebView* SharedProcessView();

// Makes `view`, made related to SharedProcessView(), one of the views that
// keep the shared process known.
void JoinSharedProcess(WebKitWebView* view);

}  // namespace browser

#endif  // BROWSER_SHARED_WEB_PROCESS_H_
