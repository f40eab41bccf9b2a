/*
 * Cuts the steady clock's milliseconds to 32 bits, so the count wraps after about 49.7 days.
 */
#include "platform/tick_clock.h"

#include <chrono>

namespace platform {

std::uint32_t TickCount() {
  const auto since_boot = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(since_boot)
          .count());
}

}  // namespace platform
