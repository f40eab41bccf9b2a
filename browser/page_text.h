#ifndef BROWSER_PAGE_TEXT_H_
#define BROWSER_PAGE_TEXT_H_

#include <string>
#include <string_view>

namespace browser {

// The empty page every browser shows between pages.
inline constexpr char kBlankPage[] = "about:blank";

// The scheme of `url` in lower case, or nothing when it has none.
std::string SchemeOf(std::string_view url);

// The host (with port) of a hierarchical address such as http://host:port/,
// without any user name; empty when the address has none.
std::string HostOf(std::string_view url);

// `url` without its fragment; fragments never reach the server, so requests
// are compared without them.
std::string_view WithoutFragment(std::string_view url);

// Title of a popup window: the page title and the site's host, marked when
// the connection is not secure (plain http, or https with certificate errors).
std::string PopupTitle(std::string_view page_title,
                       std::string_view url,
                       bool tls_errors);

// Whether a header handed to Navigate may be put on the request as it is.
// Headers that describe the body or the connection belong to the engine,
// which sets them from the body it really sends; so do those that say who
// sends the request (Origin, Referer, Sec-Fetch-*) and the cookies that go
// with it, which the engine sets from the page the request comes from.
bool IsReplayableHeader(std::string_view name);

// The page shown in place of one whose web process went away; its link loads
// `url` again.
std::string BuildCrashPage(std::string_view url);

// The page shown when `url` could not be loaded, with the engine's `message`;
// its link tries `url` again. Nothing retries by itself.
std::string BuildErrorPage(std::string_view url, std::string_view message);

}  // namespace browser

#endif  // BROWSER_PAGE_TEXT_H_
