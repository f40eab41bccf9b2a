/*
 * Cuts addresses apart by plain text search, without decoding or validating them as a whole.
 */
#include "browser/model/address_parts.h"

#include <cctype>

#include "browser/model/ascii_lower.h"

namespace browser {

std::string SchemeOf(std::string_view url) {
  const std::size_t colon = url.find(':');
  // Only the form is checked, so "localhost:80" has the scheme "localhost".
  if (colon == std::string_view::npos || colon == 0 ||
      !std::isalpha(static_cast<unsigned char>(url[0]))) {
    return "";
  }
  for (const char c : url.substr(0, colon)) {
    const auto byte = static_cast<unsigned char>(c);
    if (!std::isalnum(byte) && c != '+' && c != '-' && c != '.') {
      return "";
    }
  }
  return AsciiLower(url.substr(0, colon));
}

std::string HostOf(std::string_view url) {
  const std::string scheme = SchemeOf(url);
  if (scheme.empty()) {
    return "";
  }
  // Lower-casing keeps the length, so the scheme's size also fits the original text.
  std::string_view rest = url.substr(scheme.size() + 1);
  if (!rest.starts_with("//")) {
    return "";
  }
  rest.remove_prefix(2);
  // Cut before looking for "@", so one in the path is not mistaken for the end of the user part. A
  // port stays: "u@Host:80/a@b" gives "host:80".
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  const std::size_t at = authority.rfind('@');
  if (at != std::string_view::npos) {
    authority.remove_prefix(at + 1);
  }
  return AsciiLower(authority);
}

// The result points into the caller's text and must not outlive it.
std::string_view WithoutFragment(std::string_view url) {
  return url.substr(0, url.find('#'));
}

}  // namespace browser
