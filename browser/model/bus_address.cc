/*
 * Parses the text of a D-Bus address without opening anything. UnixBusPath accepts a single unix:
 * address, walks its comma-separated pairs for path=, and passes that value through Unescaped. A
 * failed check gives nothing, so the caller never sees a partly decoded path.
 */
#include "browser/model/bus_address.h"

#include "browser/model/hex_digit.h"

namespace browser {

namespace {

constexpr std::string_view kUnixTransport = "unix:";
constexpr std::string_view kPathKey = "path=";

// A value with its %XX escapes undone; nothing for a broken escape.
std::optional<std::string> Unescaped(std::string_view value) {
  std::string text;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '%') {
      text += value[i];
      continue;
    }
    // Two digits must follow the percent sign, so "%4" at the end is refused.
    if (i + 2 >= value.size()) {
      return std::nullopt;
    }
    const int high = HexDigitValue(value[i + 1]);
    const int low = HexDigitValue(value[i + 2]);
    // No file name holds a NUL.
    if (high < 0 || low < 0 || high + low == 0) {
      return std::nullopt;
    }
    text += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return text;
}

}  // namespace

std::optional<std::string> UnixBusPath(std::string_view address) {
  // One trailing semicolon is tolerated; any other means a list.
  if (address.ends_with(';')) {
    address.remove_suffix(1);
  }
  if (!address.starts_with(kUnixTransport) ||
      address.find(';') != std::string_view::npos) {
    return std::nullopt;
  }
  std::string_view pairs = address.substr(kUnixTransport.size());
  std::optional<std::string> path;
  while (!pairs.empty()) {
    const std::size_t comma = pairs.find(',');
    const std::string_view pair = pairs.substr(0, comma);
    pairs.remove_prefix(comma == std::string_view::npos ? pairs.size()
                                                        : comma + 1);
    if (pair.starts_with(kPathKey)) {
      // A second path= makes the address ambiguous, so neither is used.
      if (path) {
        return std::nullopt;
      }
      path = Unescaped(pair.substr(kPathKey.size()));
      if (!path || path->empty()) {
        return std::nullopt;
      }
    }
  }
  // Still unset when no pair was a path, as with abstract=.
  return path;
}

}  // namespace browser
