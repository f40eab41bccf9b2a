#ifndef BROWSER_FORM_CAPTURE_H_
#define BROWSER_FORM_CAPTURE_H_

#include <webkit2/webkit2.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "browser/form_encoding.h"
#include "browser/post_data.h"
#include "platform/gobject_ptr.h"

namespace browser {

// The engine shows a navigation's method and headers but never its body.
// This watches the pages of one view for POST form submissions, through a
// script in every frame, so that the body can be attached to the navigation
// that follows.
class FormCapture {
 public:
  explicit FormCapture(WebKitUserContentManager* content_manager);
  FormCapture(const FormCapture&) = delete;
  FormCapture& operator=(const FormCapture&) = delete;
  ~FormCapture();

  // The body of the submission the pages reported for `url`, if any. The
  // latest report wins: a popup shares the pages' channel, and its reports
  // come before the opener's own. Older reports are dropped.
  std::optional<PostData> Take(const std::string& url);

 private:
  struct Submission {
    std::string action;
    FormEnctype enctype = FormEnctype::kUrlEncoded;
    std::vector<FormEntry> entries;
    std::string charset;
  };

  static void OnSubmitted(WebKitUserContentManager*,
                          WebKitJavascriptResult* result,
                          gpointer self);
  void Submitted(JSCValue* message);

  platform::GObjectPtr<WebKitUserContentManager> content_manager_;
  // Reports no navigation has claimed yet. A submission whose navigation the
  // page cancelled is never claimed; the list stays short so such leftovers
  // go away.
  std::deque<Submission> submissions_;
};

}  // namespace browser

#endif  // BROWSER_FORM_CAPTURE_H_
