/*
 * Builds and parses the show request as a single line of text. Both directions apply the same id
 * check, so an unfit id costs only the id and the request itself still counts.
 */
#include "profiles/show_request.h"

#include <algorithm>

namespace profiles {

namespace {

constexpr std::string_view kVerb = "show";
constexpr std::size_t kMaxStartupIdLength = 256;

bool IsPlainId(std::string_view id) {
  return id.size() <= kMaxStartupIdLength &&
         std::ranges::all_of(id, [](char c) { return c > ' ' && c <= '~'; });
}

}  // namespace

std::string ShowRequestText(std::string_view startup_id) {
  std::string text(kVerb);
  if (!startup_id.empty() && IsPlainId(startup_id)) {
    text.append(" ").append(startup_id);
  }
  return text + "\n";
}

std::optional<std::string> ParseShowRequest(std::string_view text) {
  if (!text.ends_with('\n')) {
    return std::nullopt;
  }
  text.remove_suffix(1);
  if (!text.starts_with(kVerb)) {
    return std::nullopt;
  }
  text.remove_prefix(kVerb.size());
  if (text.empty()) {
    return std::string();
  }
  // Without this check a longer word would pass for the verb: "shower" leaves "er" here and is
  // refused.
  if (text.front() != ' ') {
    return std::nullopt;
  }
  text.remove_prefix(1);
  return IsPlainId(text) ? std::string(text) : std::string();
}

}  // namespace profiles
