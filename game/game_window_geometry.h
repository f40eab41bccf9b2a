#ifndef GAME_GAME_WINDOW_GEOMETRY_H_
#define GAME_GAME_WINDOW_GEOMETRY_H_

#include <optional>

#include "platform/rect.h"

namespace game {

// The game window is never smaller than this, whatever the desktop.
inline constexpr int kMinimumWidth = 800;
inline constexpr int kMinimumHeight = 600;
// The share of the work area that the restored layout takes. It is a 32-bit
// float on purpose: four fifths of any screen size, truncated, must come out
// exactly as four fifths rounded down.
inline constexpr float kRestoreScale = 0.8f;

struct Size {
  int width = 0;
  int height = 0;

  bool operator==(const Size&) const = default;
};

// `size`, grown where needed to the minimum size.
Size ClampToMinimum(Size size);

// The restored layout's size: the restore scale of the work area, truncated,
// then clamped to the minimum. The window is created at this size.
Size RestoredSize(const platform::Rect& work_area);

// The restored layout, centred in the work area (it may stick out when the
// work area is smaller than the minimum size).
platform::Rect RestoredBounds(const platform::Rect& work_area);

// The maximised layout: the whole work area, but never below the minimum.
platform::Rect MaximisedBounds(const platform::Rect& work_area);

// The work area assumed when the desktop reports none: the one whose
// restored layout is the window's design size, 1000 x 620.
inline constexpr platform::Rect kFallbackWorkArea = {0, 0, 1250, 775};

// The modes a window-mode request names, as the integers its callers pass;
// any other integer is no mode.
enum WindowMode : int {
  kRestoreWindow = 0,
  kMaximiseWindow = 1,
  kToggleWindowLayout = 2,
};

// The result of a window-mode request: the layout the window is now in, and
// the bounds it moves to, if any.
struct WindowModeChange {
  bool is_maximized = false;
  std::optional<platform::Rect> bounds;

  bool operator==(const WindowModeChange&) const = default;
};

// Restores, maximises or toggles (WindowMode); any other value leaves layout
// and bounds as they are.
WindowModeChange ChangeWindowMode(int mode,
                                  bool is_maximized,
                                  const platform::Rect& work_area);

// Where the frame's parts go in a window of `window` size: the title bar and
// the content panel in the window, the background picture and the caption
// button strip in the title bar.
struct FrameLayout {
  platform::Rect title_bar;
  platform::Rect title_picture;
  platform::Rect caption_buttons;
  platform::Rect content;

  bool operator==(const FrameLayout&) const = default;
};

// The resize frame around everything, in pixels.
inline constexpr int kFrameWidth = 2;
inline constexpr int kTitleBarHeight = 30;

FrameLayout LayOutFrame(Size window);

}  // namespace game

#endif  // GAME_GAME_WINDOW_GEOMETRY_H_
