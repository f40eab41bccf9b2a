#include "game/game_window_geometry.h"

#include <algorithm>

namespace game {

namespace {

// Blank space between the caption buttons and the title bar's right end.
constexpr int kTitleBarRightPadding = 5;
constexpr int kCaptionButtonsWidth = 124;

int Scaled(int length) {
  return static_cast<int>(static_cast<float>(length) * kRestoreScale);
}

}  // namespace

Size ClampToMinimum(Size size) {
  return {std::max(size.width, kMinimumWidth),
          std::max(size.height, kMinimumHeight)};
}

Size RestoredSize(const platform::Rect& work_area) {
  return ClampToMinimum({Scaled(work_area.width), Scaled(work_area.height)});
}

platform::Rect RestoredBounds(const platform::Rect& work_area) {
  const Size size = RestoredSize(work_area);
  // Centred by the size the window really takes, so a work area below the
  // minimum puts the window half its excess over each edge. The origin keeps
  // it clear of panels on the left or top edge.
  const auto half = [](int excess) {
    return static_cast<int>(static_cast<float>(excess) * 0.5f);
  };
  return {work_area.left + half(work_area.width - size.width),
          work_area.top + half(work_area.height - size.height), size.width,
          size.height};
}

platform::Rect MaximisedBounds(const platform::Rect& work_area) {
  const Size size = ClampToMinimum({work_area.width, work_area.height});
  return {work_area.left, work_area.top, size.width, size.height};
}

WindowModeChange ChangeWindowMode(int mode,
                                  bool is_maximized,
                                  const platform::Rect& work_area) {
  if (mode == kRestoreWindow || (mode == kToggleWindowLayout && is_maximized)) {
    return {false, RestoredBounds(work_area)};
  }
  if (mode == kMaximiseWindow || mode == kToggleWindowLayout) {
    return {true, MaximisedBounds(work_area)};
  }
  return {is_maximized, std::nullopt};
}

FrameLayout LayOutFrame(Size window) {
  const int inner_width = window.width - 2 * kFrameWidth;
  const int strip_left =
      inner_width - kTitleBarRightPadding - kCaptionButtonsWidth;
  return {
      {kFrameWidth, kFrameWidth, inner_width, kTitleBarHeight},
      {0, 0, strip_left, kTitleBarHeight},
      {strip_left, 0, kCaptionButtonsWidth, kTitleBarHeight},
      {kFrameWidth, kFrameWidth + kTitleBarHeight, inner_width,
       window.height - 2 * kFrameWidth - kTitleBarHeight},
  };
}

}  // namespace game
