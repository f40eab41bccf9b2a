/*
 * Clears and reads the thread's floating-point trap-enable bits through glibc extensions.
 */
#include "platform/floating_point.h"

#include <cfenv>

namespace platform {

void MaskFloatingPointExceptions() {
  fedisableexcept(FE_ALL_EXCEPT);
}

bool FloatingPointExceptionsMasked() {
  return fegetexcept() == 0;
}

}  // namespace platform
