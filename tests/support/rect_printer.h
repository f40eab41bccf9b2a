#ifndef TESTS_SUPPORT_RECT_PRINTER_H_
#define TESTS_SUPPORT_RECT_PRINTER_H_

#include <ostream>

#include "platform/rect.h"

namespace platform {

// How a failed check shows a rectangle: "1000x620 at 125,77". GoogleTest finds
// it by the argument's namespace.
void PrintTo(const Rect& rect, std::ostream* os);

}  // namespace platform

#endif  // TESTS_SUPPORT_RECT_PRINTER_H_
