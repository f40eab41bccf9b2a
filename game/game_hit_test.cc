#include "game/game_hit_test.h"

namespace game {

namespace {

// How far into the window, counted from an edge, a point still counts as on
// that edge; wider than the frame itself, and rows outside the frame belong
// to the controls, which answer for themselves.
constexpr int kEdge = 2;
constexpr int kCaptionHeight = 30;

}  // namespace

std::optional<platform::HitCode> GameHitTest(int x,
                                             int y,
                                             const platform::Rect& window,
                                             bool is_maximized) {
  using platform::HitCode;
  const int left = window.left;
  const int top = window.top;
  const int right = left + window.width;
  const int bottom = top + window.height;
  const bool at_right = x >= right - kEdge;
  const bool at_bottom = y >= bottom - kEdge;
  const bool at_left = x <= left + kEdge;
  const bool at_top = y <= top + kEdge;
  if (at_right && at_bottom) {
    return HitCode::kBottomRight;
  }
  if (at_left && at_bottom) {
    return HitCode::kBottomLeft;
  }
  if (at_left && at_top) {
    return HitCode::kTopLeft;
  }
  if (at_right && at_top) {
    return HitCode::kTopRight;
  }
  if (at_right) {
    return HitCode::kRight;
  }
  if (at_bottom) {
    return HitCode::kBottom;
  }
  if (x >= left && at_left) {
    return HitCode::kLeft;
  }
  // The uppermost row is left to the caption, so the window can be moved by
  // its very top edge.
  if (y > top && at_top) {
    return HitCode::kTop;
  }
  if (!is_maximized && x >= left && x <= right && y >= top &&
      y <= top + kCaptionHeight) {
    return HitCode::kCaption;
  }
  return std::nullopt;
}

}  // namespace game
