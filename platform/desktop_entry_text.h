#ifndef PLATFORM_DESKTOP_ENTRY_TEXT_H_
#define PLATFORM_DESKTOP_ENTRY_TEXT_H_

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A value of a desktop entry's string key, with the characters that the
// format reserves (backslash, line breaks, tabs, surrounding spaces) escaped.
std::string DesktopEntryString(std::string_view text);

// The Exec value that runs the command line `argv` as it stands: each
// argument quoted, so that no shell character, field code or escape in it
// changes what runs.
std::string DesktopEntryExec(std::initializer_list<std::string_view> argv);

// A desktop entry that starts the program at `program` with no arguments,
// shown as `name` with `icon` (a theme name or an absolute path). Nothing
// when the format cannot hold a text: one that is not UTF-8, or that starts
// with a form feed.
std::optional<std::string> ApplicationEntryText(std::string_view name,
                                                std::string_view program,
                                                std::string_view icon);

}  // namespace platform

#endif  // PLATFORM_DESKTOP_ENTRY_TEXT_H_
