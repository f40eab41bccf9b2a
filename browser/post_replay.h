#ifndef BROWSER_POST_REPLAY_H_
#define BROWSER_POST_REPLAY_H_

#include <webkit2/webkit2.h>

#include <functional>
#include <string>

#include "browser/form_encoding.h"
#include "browser/post_data.h"

namespace browser {

// The engine's API loads no request body. A POST is replayed instead: a page
// of the browser's own holds a form with the same fields, encoding and
// target, then submits it, and the web-process extension puts the request's
// extra headers on that submission.

// Loads the page that replays `form` to `url`; it stands in the place of
// `url`, so the submission's origin and referrer are those of `url`.
void LoadReplayPage(WebKitWebView* view,
                    const std::string& url,
                    const DecodedForm& form);

// Submits the loaded replay page's form with `headers` on the request. The
// headers reach the extension first, asynchronously; the form then goes only
// if `still_wanted()` says so and `cancellable` was not cancelled.
void SubmitReplay(WebKitWebView* view,
                  const Headers& headers,
                  GCancellable* cancellable,
                  std::function<bool()> still_wanted);

}  // namespace browser

#endif  // BROWSER_POST_REPLAY_H_
