#ifndef PLATFORM_FLOATING_POINT_H_
#define PLATFORM_FLOATING_POINT_H_

namespace platform {

// Masks every floating-point exception on the calling thread, so that a
// division by zero or an overflow in a library we host yields inf or NaN
// instead of a trap.
void MaskFloatingPointExceptions();

// True when no floating-point exception traps on the calling thread.
bool FloatingPointExceptionsMasked();

}  // namespace platform

#endif  // PLATFORM_FLOATING_POINT_H_
