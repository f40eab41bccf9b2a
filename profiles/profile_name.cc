#include "profiles/profile_name.h"

#include <algorithm>

namespace profiles {

namespace {

constexpr std::string_view kOption = "--profile";

bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         (c >= '0' && c <= '9') || c == '-' || c == '_';
}

}  // namespace

bool IsValidProfileName(std::string_view name) {
  return !name.empty() && name.size() <= kMaxProfileNameLength &&
         std::ranges::all_of(name, IsNameCharacter);
}

StartOptions ParseStartOptions(int argc, const char* const* argv) {
  StartOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    std::optional<std::string_view> name;
    if (argument == kOption) {
      if (i + 1 == argc) {
        options.error = "--profile needs a name";
        return options;
      }
      name = argv[++i];
    } else if (argument.starts_with(kOption) &&
               argument[kOption.size()] == '=') {
      name = argument.substr(kOption.size() + 1);
    }
    if (!name) {
      continue;
    }
    if (!IsValidProfileName(*name)) {
      // The name itself is not repeated: it may hold anything, control
      // characters for the terminal included.
      options.error = "a profile name has 1 to " +
                      std::to_string(kMaxProfileNameLength) +
                      " characters, each an ASCII letter, a digit, '-' or '_'";
      return options;
    }
    // As with most programs, a later option wins over an earlier one.
    options.profile = std::string(*name);
  }
  return options;
}

}  // namespace profiles
