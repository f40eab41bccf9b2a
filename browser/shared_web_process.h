#ifndef BROWSER_SHARED_WEB_PROCESS_H_
#define BROWSER_SHARED_WEB_PROCESS_H_

namespace browser {

// Starts the one web process the windows' browsers share (see
// WebBrowser::Process::kSharedWithWindows) now, ahead of the first page, so
// that it starts up while the windows are being built rather than after: an
// empty page that no window shows keeps it. Call it once GTK is up.
void StartSharedWebProcess();

}  // namespace browser

#endif  // BROWSER_SHARED_WEB_PROCESS_H_
