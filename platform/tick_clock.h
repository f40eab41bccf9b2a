#ifndef PLATFORM_TICK_CLOCK_H_
#define PLATFORM_TICK_CLOCK_H_

#include <cstdint>

namespace platform {

// Milliseconds on a monotonic clock; wraps like a 32-bit tick counter, so
// compare ticks by unsigned difference.
std::uint32_t TickCount();

}  // namespace platform

#endif  // PLATFORM_TICK_CLOCK_H_
