#ifndef PROFILES_SHOW_REQUEST_H_
#define PROFILES_SHOW_REQUEST_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace profiles {

// The one request a later start of a profile sends its owner: "show", then
// the start's startup-notification id if it has one, then a line end. The
// owner answers kShowAnswer once its window is shown.
inline constexpr std::size_t kMaxShowRequestSize = 512;
inline constexpr std::string_view kShowAnswer = "shown\n";

std::string ShowRequestText(std::string_view startup_id);

// The startup id a request carries ("" for none), or nothing when the text
// is no show request. An id that is not plain printable ASCII, or is too
// long, is dropped rather than passed on to the window system.
std::optional<std::string> ParseShowRequest(std::string_view text);

}  // namespace profiles

#endif  // PROFILES_SHOW_REQUEST_H_
