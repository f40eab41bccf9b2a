/*
 * Loads the crash page's HTML under the address it replaces, or under about:blank when that is
 * empty.
 */
#include "browser/crash_page.h"

#include "browser/model/browser_pages.h"

namespace browser {

void ShowCrashPage(WebKitWebView* view, const std::string& url) {
  const std::string page = BuildCrashPage(url);
  webkit_web_view_load_alternate_html(
      view, page.c_str(), url.empty() ? "about:blank" : url.c_str(), nullptr);
}

}  // namespace browser
