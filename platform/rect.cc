/*
 * Clips by clamping the four edges rather than the size.
 */
#include "platform/rect.h"

#include <algorithm>

namespace platform {

Rect VisiblePart(const Rect& child, int parent_width, int parent_height) {
  const int left = std::clamp(child.left, 0, parent_width);
  const int top = std::clamp(child.top, 0, parent_height);
  // Bounded below by the clamped left: left -50, width 20 gives width 0.
  const int right = std::clamp(child.left + child.width, left, parent_width);
  const int bottom = std::clamp(child.top + child.height, top, parent_height);
  return Rect{left, top, right - left, bottom - top};
}

}  // namespace platform
