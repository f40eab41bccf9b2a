#ifndef LAUNCHER_HAND_OFF_ADDRESS_H_
#define LAUNCHER_HAND_OFF_ADDRESS_H_

#include <string>
#include <string_view>

namespace launcher {

// A log-in page asks for the game by navigating to a hand-off address: one
// character of any kind, this marker, then the game address. The marker is
// looked for anywhere in an address, with its letter case.
inline constexpr std::string_view kHandOffMarker = "lient://loadgame|";
// An address with this text (and no hand-off marker) goes to the game window
// whole; digits after it do not matter.
inline constexpr std::string_view kOpenModeMarker = "openmode=1";

// What a navigation of the launcher's browser does to the game.
enum class GameStart {
  kNone,
  // The game window gets the game address with the intercepted request.
  kHandOff,
  // The game window gets the whole address, as a plain navigation.
  kOpenMode,
};

GameStart GameStartFor(std::string_view url);

bool IsHandOffAddress(std::string_view url);

// The game address of a hand-off address: its text from the 19th character
// on, wherever the marker stands in it; empty for 18 characters or fewer.
// Characters are counted whole, so no character is ever split: a byte that
// starts no well-formed character counts as one.
std::string GameAddressOf(std::string_view url);

}  // namespace launcher

#endif  // LAUNCHER_HAND_OFF_ADDRESS_H_
