/*
 * Sorts a navigation's address by the marker it carries and cuts the game address out of a
 * hand-off address.
 */
#include "launcher/hand_off_address.h"

#include <cstddef>

#include "platform/utf8.h"

namespace launcher {

namespace {

// The leading character and the marker come before the game address.
constexpr std::size_t kCharactersBeforeGameAddress = 1 + kHandOffMarker.size();

}  // namespace

GameStart GameStartFor(std::string_view url) {
  // Tested first, so an address with both markers counts as a hand-off.
  if (IsHandOffAddress(url)) {
    return GameStart::kHandOff;
  }
  if (url.find(kOpenModeMarker) != std::string_view::npos) {
    return GameStart::kOpenMode;
  }
  return GameStart::kNone;
}

bool IsHandOffAddress(std::string_view url) {
  return url.find(kHandOffMarker) != std::string_view::npos;
}

std::string GameAddressOf(std::string_view url) {
  // Characters become bytes here: with a three-byte first character, the 18 characters skipped are
  // 20 bytes.
  const std::size_t skipped =
      platform::FirstCharacters(url, kCharactersBeforeGameAddress).size();
  return std::string(url.substr(skipped));
}

}  // namespace launcher
