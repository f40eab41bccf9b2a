#include "browser/shared_web_process.h"

#include <webkit2/webkit2.h>

#include "browser/shared_process_views.h"
#include "browser/web_context.h"

namespace browser {

void StartSharedWebProcess() {
  if (SharedProcessView()) {
    return;
  }
  // Kept, never shown, for the life of the process; the engine starts a web
  // process for its first load.
  auto* view = WEBKIT_WEB_VIEW(
      g_object_ref_sink(webkit_web_view_new_with_context(SharedWebContext())));
  JoinSharedProcess(view);
  webkit_web_view_load_uri(view, "about:blank");
}

}  // namespace browser
