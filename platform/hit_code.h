#ifndef PLATFORM_HIT_CODE_H_
#define PLATFORM_HIT_CODE_H_

namespace platform {

// Where on a borderless window's own surface the pointer is, as far as moving
// and resizing go. The values are those a window manager's hit test uses.
enum class HitCode {
  kCaption = 2,
  kLeft = 10,
  kRight = 11,
  kTop = 12,
  kTopLeft = 13,
  kTopRight = 14,
  kBottom = 15,
  kBottomLeft = 16,
  kBottomRight = 17,
};

}  // namespace platform

#endif  // PLATFORM_HIT_CODE_H_
