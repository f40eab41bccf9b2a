#ifndef PROFILES_PROFILE_NAME_H_
#define PROFILES_PROFILE_NAME_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace profiles {

inline constexpr std::size_t kMaxProfileNameLength = 32;

// A profile's name becomes a folder name and a window title: 1 to 32 ASCII
// letters, digits, '-' and '_', so that it can never leave its folder.
bool IsValidProfileName(std::string_view name);

// What the player asked for on the command line. Only `--profile NAME` (or
// `--profile=NAME`) means anything; every other argument is ignored, as it
// always was.
struct StartOptions {
  // The named profile; nothing for the default store every client shares.
  std::optional<std::string> profile;
  // Why the command line cannot be used; empty when it can.
  std::string error;
};

StartOptions ParseStartOptions(int argc, const char* const* argv);

}  // namespace profiles

#endif  // PROFILES_PROFILE_NAME_H_
