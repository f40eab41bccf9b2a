#include "browser/shared_process_views.h"

#include <algorithm>
#include <vector>

#include "platform/guard.h"

namespace browser {

namespace {

std::vector<WebKitWebView*>& SharingViews() {
  // Never destroyed, like the views it lists: the process may make views
  // until its very end.
  static auto* const views = new std::vector<WebKitWebView*>;
  return *views;
}

void Forget(gpointer, GObject* gone) {
  platform::Guarded([&] {
    std::erase(SharingViews(), reinterpret_cast<WebKitWebView*>(gone));
  });
}

}  // namespace

WebKitWebView* SharedProcessView() {
  return SharingViews().empty() ? nullptr : SharingViews().front();
}

void JoinSharedProcess(WebKitWebView* view) {
  SharingViews().push_back(view);
  g_object_weak_ref(G_OBJECT(view), Forget, nullptr);
}

}  // namespace browser
