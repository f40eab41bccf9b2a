#ifndef BROWSER_MODEL_BROWSER_PAGES_H_
#define BROWSER_MODEL_BROWSER_PAGES_H_

#include <string>
#include <string_view>

namespace browser {

// The empty page every browser shows between pages.
inline constexpr char kBlankPage[] = "about:blank";

// The page shown in place of one whose web process went away; its link loads
// `url` again.
std::string BuildCrashPage(std::string_view url);

// The page shown when `url` could not be loaded, with the engine's `message`;
// its link tries `url` again. Nothing retries by itself.
std::string BuildErrorPage(std::string_view url, std::string_view message);

}  // namespace browser

#endif  // BROWSER_MODEL_BROWSER_PAGES_H_
