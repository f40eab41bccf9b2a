/*
 * Prints a rectangle as its size followed by its position.
 */
#include "tests/support/rect_printer.h"

namespace platform {

void PrintTo(const Rect& rect, std::ostream* os) {
  *os << rect.width << "x" << rect.height << " at " << rect.left << ","
      << rect.top;
}

}  // namespace platform
