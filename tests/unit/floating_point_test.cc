#include "platform/floating_point.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>

namespace {

// Pages hosted on the UI thread may divide by zero: once masked, that gives
// infinity, never a trap.
TEST(FloatingPointTest, MaskingEndsEveryTrap) {
  feenableexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
  ASSERT_FALSE(platform::FloatingPointExceptionsMasked());
  platform::MaskFloatingPointExceptions();
  EXPECT_TRUE(platform::FloatingPointExceptionsMasked());
  volatile double zero = 0.0;
  EXPECT_TRUE(std::isinf(1.0 / zero));
}

}  // namespace
