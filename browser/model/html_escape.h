#ifndef BROWSER_MODEL_HTML_ESCAPE_H_
#define BROWSER_MODEL_HTML_ESCAPE_H_

#include <string>
#include <string_view>

namespace browser {

// Escapes text for an HTML attribute value or element content.
std::string HtmlEscape(std::string_view text);

}  // namespace browser

#endif  // BROWSER_MODEL_HTML_ESCAPE_H_
