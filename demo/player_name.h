#ifndef DEMO_PLAYER_NAME_H_
#define DEMO_PLAYER_NAME_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace demo {

// The form field the log-in page sends the player's name in.
inline constexpr char kPlayerField[] = "player";
// The session cookie the log-in page sets for the game site.
inline constexpr char kPlayerCookie[] = "zk_player";
// Longer names are cut to this many characters.
inline constexpr std::size_t kPlayerNameMaxCharacters = 24;

// The name the game page greets the player by: the player field of a log-in
// form posted with `content_type`, else the player cookie in the Cookie
// header `cookies` (its value percent-encoded). Blanks around the name go,
// and a long name is cut; nothing when neither gives a name of well-formed
// UTF-8 text.
std::optional<std::string> PlayerName(std::string_view content_type,
                                      std::string_view body,
                                      std::string_view cookies);

}  // namespace demo

#endif  // DEMO_PLAYER_NAME_H_
