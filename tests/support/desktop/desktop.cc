/*
 * Holds what needs no particular window system: a geometry's printed form, and clicks given in a
 * window's own coordinates.
 */
#include "tests/support/desktop/desktop.h"

namespace desktop {

void PrintTo(const Geometry& geometry, std::ostream* os) {
  *os << geometry.width << "x" << geometry.height << " at " << geometry.x << ","
      << geometry.y;
}

void ClickAt(const std::string& window, int x, int y) {
  const Geometry at = GeometryOf(window);
  ClickOnScreen(at.x + x, at.y + y);
}

}  // namespace desktop
