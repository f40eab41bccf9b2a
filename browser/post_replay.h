#ifndef BROWSER_POST_REPLAY_H_
#define BROWSER_POST_REPLAY_H_

#include <webkit2/webkit2.h>

#include <functional>
#include <string>

#include "browser/model/form_encoding.h"
#include "browser/model/post_data.h"

namespace browser {

// The engine's API loads no request body. A POST the window asks for is
// replayed instead, in these steps:
//  1. NavigationModel::Start decodes the body (DecodeForm; a body that is no
//     form goes without it) and has the replay page loaded
//     (Load::Kind::kReplayPage, LoadReplayPage below): a page of the
//     browser's own, loaded as the page that sent the form (ReplayBase),
//     whose form holds the same fields, encoding and target. The window sees
//     none of its events.
//  2. Once that page has loaded (NavigationModel::OnLoadFinished), the
//     navigation is in its submitting phase, and the model calls the
//     delegate's SubmitReplay, which WebBrowser hands to SubmitReplay below.
//  3. SubmitReplay sends the request's extra headers and its target to the
//     web-process extension (web_extension/replay_headers_extension.cc) as a
//     message, which arms it for the next request to that address. Without
//     extra headers it goes straight to step 5.
//  4. The extension's reply says it holds them. The form goes only if the
//     model still waits for it (NavigationModel::AwaitsReplaySubmission): a
//     Stop or a newer navigation meanwhile ends the replay here.
//  5. A script submits the page's form through the page's own submit.
//  6. The engine asks about that submission (NavigationModel::
//     OnNavigationPolicy, a form submission while submitting): from here on
//     it is the window's own navigation, and the decision carries the body
//     and headers the window asked for, which its before-navigate handler
//     sees as it saw the first request.
//  7. Allowed, the submission goes out with the origin, referrer, cookies
//     and fetch metadata the engine gives a form sent from the replay page's
//     address; the extension puts the headers on it as the request is sent,
//     and the load goes on as any other.

// Loads the page that replays `form` to `url`, as the page `base`.
void LoadReplayPage(WebKitWebView* view,
                    const std::string& url,
                    const std::string& base,
                    const DecodedForm& form);

// Submits the loaded replay page's form, which goes to `url`, with `headers`
// on the request. The headers reach the extension first, asynchronously; the
// form then goes only if `still_wanted()` says so and `cancellable` was not
// cancelled.
void SubmitReplay(WebKitWebView* view,
                  const std::string& url,
                  const Headers& headers,
                  GCancellable* cancellable,
                  std::function<bool()> still_wanted);

}  // namespace browser

#endif  // BROWSER_POST_REPLAY_H_
