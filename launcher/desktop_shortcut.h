#ifndef LAUNCHER_DESKTOP_SHORTCUT_H_
#define LAUNCHER_DESKTOP_SHORTCUT_H_

#include <cstdint>
#include <string>

namespace launcher {

// Puts a desktop entry that starts the program at `executable` into
// `desktop_folder`, named by ShortcutName, unless one of that name is there
// already, the program itself lies in that folder, or the channel wants none
// (MakesDesktopEntry). Nothing is reported: without an entry, start-up goes on.
// Returns whether an entry was made.
bool CreateDesktopShortcut(std::int32_t channel_id,
                           const std::string& executable,
                           const std::string& desktop_folder);

}  // namespace launcher

#endif  // LAUNCHER_DESKTOP_SHORTCUT_H_
