#ifndef PLATFORM_RECT_H_
#define PLATFORM_RECT_H_

namespace platform {

// A rectangle in pixels: screen coordinates for windows, parent coordinates
// for controls.
struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  bool operator==(const Rect&) const = default;
};

// The part of `child` that a parent of `parent_width` x `parent_height`
// shows, in the parent's coordinates; empty when nothing shows.
Rect VisiblePart(const Rect& child, int parent_width, int parent_height);

}  // namespace platform

#endif  // PLATFORM_RECT_H_
