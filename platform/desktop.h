#ifndef PLATFORM_DESKTOP_H_
#define PLATFORM_DESKTOP_H_

#include <optional>
#include <string>

namespace platform {

struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// The primary monitor's area less panels and docks; nothing if the display
// reports no monitor.
std::optional<Rect> PrimaryWorkArea();

// The user's desktop folder (XDG), whether or not it exists yet.
std::string DesktopFolder();

}  // namespace platform

#endif  // PLATFORM_DESKTOP_H_
