/*
 * Turns pointer events into a picture to draw and a click decision, without touching any widget.
 * Two flags carry over between events: enter and leave flip one, a left press and release the
 * other, and hiding clears both. An empty reaction means the event changes nothing on screen.
 */
#include "controls/skin_button_rules.h"

namespace controls {

MouseButton MouseButtonFromNumber(unsigned number) {
  switch (number) {
    case 1:
      return MouseButton::kLeft;
    case 2:
      return MouseButton::kMiddle;
    case 3:
      return MouseButton::kRight;
    default:
      return MouseButton::kOther;
  }
}

bool IsClick(MouseButton button,
             bool has_handler,
             int x,
             int y,
             PictureSize normal) {
  // The upper bounds are inclusive on purpose: a release on the column just
  // right of the picture, or the row just below it, is still a click.
  return button == MouseButton::kLeft && has_handler && x >= 0 &&
         x <= normal.width && y >= 0 && y <= normal.height;
}

SkinReaction SkinButtonRules::PointerEnter() {
  if (pointer_inside_) {
    return {};
  }
  pointer_inside_ = true;
  return {SkinPicture::kOver, false};
}

SkinReaction SkinButtonRules::PointerLeave() {
  if (!pointer_inside_) {
    return {};
  }
  pointer_inside_ = false;
  return {SkinPicture::kNormal, false};
}

SkinReaction SkinButtonRules::Press(MouseButton button) {
  if (button != MouseButton::kLeft) {
    return {};
  }
  holds_mouse_ = true;
  return {SkinPicture::kDown, false};
}

SkinReaction SkinButtonRules::Release(MouseButton button,
                                      int x,
                                      int y,
                                      bool over_button,
                                      PictureSize normal,
                                      bool has_handler) {
  // Read before the hold is cleared below; otherwise the left release that ends a drag outside the
  // button would be ignored.
  const bool reaches = over_button || holds_mouse_;
  if (button == MouseButton::kLeft) {
    holds_mouse_ = false;
  }
  if (!reaches) {
    return {};
  }
  // The over picture is drawn even when no click results: with an 80 x 24 normal picture, a left
  // release at (80, 24) clicks, one at (81, 24) only redraws.
  return {SkinPicture::kOver, IsClick(button, has_handler, x, y, normal)};
}

void SkinButtonRules::Hidden() {
  pointer_inside_ = false;
  holds_mouse_ = false;
}

}  // namespace controls
