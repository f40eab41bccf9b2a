#include "browser/shared_web_process.h"

#include <webkit2/webkit2.h>

#include <algorithm>
#include <vector>

#include "browser/web_context.h"

namespace browser {

namespace {

std::vector<WebKitWebView*>& SharingViews() {
  // Never destroyed, like the views it lists: the process may make views
  // until its very end.
  static auto* const views = new std::vector<WebKitWebView*>;
  return *views;
}

void Forget(gpointer, GObject* gone) {
  std::erase(SharingViews(), reinterpret_cast<WebKitWebView*>(gone));
}

}  // namespace

void StartSharedWebProcess() {
  if (!SharingViews().empty()) {
    return;
  }
  // Kept, never shown, for the life of the process; the engine starts a web
  // process for its first load.
  auto* view = WEBKIT_WEB_VIEW(
      g_object_ref_sink(webkit_web_view_new_with_context(SharedWebContext())));
  JoinSharedProcess(view);
  webkit_web_view_load_uri(view, "about:blank");
}

WebKitWebView* SharedProcessView() {
  return SharingViews().empty() ? nullptr : SharingViews().front();
}

void JoinSharedProcess(WebKitWebView* view) {
  SharingViews().push_back(view);
  g_object_weak_ref(G_OBJECT(view), Forget, nullptr);
}

}  // namespace browser
