/*
 * Expands placeholders by consuming the template from the left, so inserted values are never
 * scanned. A "{{" without a later "}}" ends the loop, and the rest is copied as it stands.
 */
#include "demo/page_template.h"

namespace demo {

std::string FillTemplate(std::string_view page,
                         const std::map<std::string, std::string>& values) {
  constexpr std::string_view kOpen = "{{";
  constexpr std::string_view kClose = "}}";
  std::string filled;
  filled.reserve(page.size());
  while (!page.empty()) {
    const std::size_t open = page.find(kOpen);
    const std::size_t close =
        open == std::string_view::npos ? open : page.find(kClose, open);
    if (close == std::string_view::npos) {
      break;
    }
    const std::string name(
        page.substr(open + kOpen.size(), close - open - kOpen.size()));
    filled += page.substr(0, open);
    const auto value = values.find(name);
    if (value != values.end()) {
      filled += value->second;
      page.remove_prefix(close + kClose.size());
    } else {
      // Not a placeholder of ours; look again just after its first brace.
      filled += page.substr(open, 1);
      // Moving on by one brace lets "{{{name}}" work: the first try reads "{name", the next one
      // "name".
      page.remove_prefix(open + 1);
    }
  }
  filled += page;
  return filled;
}

}  // namespace demo
