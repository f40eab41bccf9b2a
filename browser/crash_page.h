#ifndef BROWSER_CRASH_PAGE_H_
#define BROWSER_CRASH_PAGE_H_

#include <webkit2/webkit2.h>

#include <string>

namespace browser {

// Shows, in place of `url`, the page that stands in for one whose web
// process ended.
void ShowCrashPage(WebKitWebView* view, const std::string& url);

}  // namespace browser

#endif  // BROWSER_CRASH_PAGE_H_
