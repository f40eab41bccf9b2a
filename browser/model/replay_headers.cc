/*
 * Lowers a header's name, then refuses it on an exact match or a prefix and lets the others
 * through.
 */
#include "browser/model/replay_headers.h"

#include <array>
#include <string>

#include "browser/model/ascii_lower.h"

namespace browser {

bool IsReplayableHeader(std::string_view name) {
  // Entries must be in lower case, since they are compared with the lowered name.
  static constexpr std::array<std::string_view, 9> kEngineOwned = {
      "content-type", "content-length",    "host",
      "connection",   "transfer-encoding", "expect",
      "origin",       "referer",           "cookie"};
  const std::string lower = AsciiLower(name);
  if (lower.empty() || lower.starts_with("sec-fetch-")) {
    return false;
  }
  for (const std::string_view owned : kEngineOwned) {
    if (lower == owned) {
      return false;
    }
  }
  return true;
}

}  // namespace browser
