#ifndef BROWSER_FORM_CAPTURE_H_
#define BROWSER_FORM_CAPTURE_H_

#include <webkit2/webkit2.h>

#include <deque>
#include <optional>
#include <string>

#include "browser/model/form_report.h"
#include "browser/model/post_data.h"
#include "platform/gobject_ptr.h"

namespace browser {

// The engine shows a navigation's method and headers but never its body.
// This watches the pages of one view for POST form submissions, through a
// script in every frame that runs in the browser's own world, out of the
// pages' reach, so that the body, and the address of the page that sent it,
// can be attached to the navigation that follows.
class FormCapture {
 public:
  explicit FormCapture(WebKitUserContentManager* content_manager);
  FormCapture(const FormCapture&) = delete;
  FormCapture& operator=(const FormCapture&) = delete;
  ~FormCapture();

  // The body of the submission the pages reported for `url`, with its
  // sender, if any. The
  // latest report wins: a popup shares the pages' channel, and its reports
  // come before the opener's own. Older reports are dropped.
  std::optional<PostData> Take(const std::string& url);

 private:
  static void OnSubmitted(WebKitUserContentManager*,
                          WebKitJavascriptResult* result,
                          gpointer self);
  void Submitted(JSCValue* message);

  platform::GObjectPtr<WebKitUserContentManager> content_manager_;
  // Reports no navigation has claimed yet. A submission whose navigation the
  // page cancelled is never claimed; the list stays short so such leftovers
  // go away.
  std::deque<FormReport> submissions_;
};

}  // namespace browser

#endif  // BROWSER_FORM_CAPTURE_H_
