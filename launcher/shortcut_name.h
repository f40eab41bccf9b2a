#ifndef LAUNCHER_SHORTCUT_NAME_H_
#define LAUNCHER_SHORTCUT_NAME_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace launcher {

// The name the desktop shortcut to the executable at `executable_path` is
// shown and stored under: the executable's file name, at most its first 200
// characters, less a final ".exe"; for channel 116 the game's title.
std::string ShortcutName(std::string_view executable_path,
                         std::int32_t channel_id);

}  // namespace launcher

#endif  // LAUNCHER_SHORTCUT_NAME_H_
