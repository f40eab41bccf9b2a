#include "game/GameForm.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>

#include "platform/floating_point.h"

namespace {

// Pages and plug-ins hosted by the game window may divide by zero; that must
// give infinity, never a trap on the UI thread.
TEST(GameWindowTest, MasksFloatingPointTrapsOnTheUiThread) {
  feenableexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
  ASSERT_FALSE(platform::FloatingPointExceptionsMasked());
  TForm2 form;
  EXPECT_TRUE(platform::FloatingPointExceptionsMasked());
  volatile double zero = 0.0;
  EXPECT_TRUE(std::isinf(1.0 / zero));
  EXPECT_FALSE(form.Visible());
}

}  // namespace
