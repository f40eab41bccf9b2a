#include "launcher/web_address.h"

#include <string>

#include "browser/model/ascii_lower.h"

namespace launcher {

namespace {

bool IsTrimmed(char c) {
  return static_cast<unsigned char>(c) <= 0x20;
}

bool IsTabOrLineBreak(char c) {
  return c == '\t' || c == '\n' || c == '\r';
}

// `address` as the engine's parser sees it before it reads the scheme.
std::string Normalized(std::string_view address) {
  while (!address.empty() && IsTrimmed(address.front())) {
    address.remove_prefix(1);
  }
  while (!address.empty() && IsTrimmed(address.back())) {
    address.remove_suffix(1);
  }
  std::string normalized;
  for (const char c : address) {
    if (!IsTabOrLineBreak(c)) {
      normalized += c;
    }
  }
  return normalized;
}

// The host of what follows an http or https scheme. The engine skips any
// run of slashes and backslashes there, and a user name or password ends at
// the last '@' of the authority.
std::string_view HostAfterScheme(std::string_view rest) {
  const std::size_t start = rest.find_first_not_of("/\\");
  if (start == std::string_view::npos) {
    return {};
  }
  rest.remove_prefix(start);
  std::string_view authority = rest.substr(0, rest.find_first_of("/\\?#"));
  const std::size_t at = authority.rfind('@');
  if (at != std::string_view::npos) {
    authority.remove_prefix(at + 1);
  }
  if (authority.starts_with('[')) {
    const std::size_t end = authority.find(']');
    return end == std::string_view::npos ? authority
                                         : authority.substr(0, end + 1);
  }
  return authority.substr(0, authority.find(':'));
}

}  // namespace

bool IsWebAddress(std::string_view address) {
  const std::string normalized = Normalized(address);
  const std::string_view text = normalized;
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) {
    return false;
  }
  const std::string scheme = browser::AsciiLower(text.substr(0, colon));
  if (scheme != "http" && scheme != "https") {
    return false;
  }
  return !HostAfterScheme(text.substr(colon + 1)).empty();
}

}  // namespace launcher
