#ifndef BROWSER_MODEL_POPUP_TITLE_H_
#define BROWSER_MODEL_POPUP_TITLE_H_

#include <string>
#include <string_view>

namespace browser {

// Title of a popup window: the page title and the site's host, marked when
// the connection is not secure (plain http, or https with certificate errors).
std::string PopupTitle(std::string_view page_title,
                       std::string_view url,
                       bool tls_errors);

}  // namespace browser

#endif  // BROWSER_MODEL_POPUP_TITLE_H_
