#ifndef PLATFORM_DESKTOP_H_
#define PLATFORM_DESKTOP_H_

#include <optional>
#include <string>

#include "platform/rect.h"

namespace platform {

// The primary monitor's area less panels and docks; nothing if the display
// reports no monitor.
std::optional<Rect> PrimaryWorkArea();

// Whether windows go where the program puts them and maximise as it lays
// them out (X11). A Wayland compositor places every window itself, and
// maximises one only when it agrees to.
bool ProgramPlacesWindows();

// The user's desktop folder (XDG), whether or not it exists yet; empty when
// the desktop is the home folder, as it is for a user without a desktop.
std::string DesktopFolder();

// The user's pictures folder, whether or not it exists yet: the one the
// user's XDG folders name, else Pictures in the home folder.
std::string PicturesFolder();

// The full path of the running executable, symbolic links resolved; empty
// if it cannot be found.
std::string ExecutablePath();

// Whether an icon called `name` is installed in the icon theme every desktop
// falls back to (hicolor), for this user or for all.
bool ThemeHasIcon(const std::string& name);

}  // namespace platform

#endif  // PLATFORM_DESKTOP_H_
