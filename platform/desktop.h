#ifndef PLATFORM_DESKTOP_H_
#define PLATFORM_DESKTOP_H_

#include <optional>
#include <string>

#include "platform/rect.h"

namespace platform {

// The primary monitor's area less panels and docks; nothing if the display
// reports no monitor.
std::optional<Rect> PrimaryWorkArea();

// The user's desktop folder (XDG), whether or not it exists yet.
std::string DesktopFolder();

}  // namespace platform

#endif  // PLATFORM_DESKTOP_H_
