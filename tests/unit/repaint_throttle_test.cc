/*
 * Feeds paint times to a throttle and checks which of them force a repaint. A repaint is allowed
 * once 100 ticks have passed since the last one that was allowed.
 */
#include "game/repaint_throttle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace game {
namespace {

TEST(RepaintThrottleTest, AtMostOneRepaintPerInterval) {
  struct Case {
    const char* name;
    std::vector<std::uint32_t> paints;
    std::vector<bool> repaints;
  };
  // Refused paints don't restart the interval: after 1100, 1199 is 99 later and refused, 1200 is
  // allowed. Across the wrap, unsigned subtraction of 0xffffffc0 from 0x24 still gives 100.
  const Case cases[] = {
      {"a burst forces one repaint",
       {1000, 1001, 1050, 1099},
       {true, false, false, false}},
      {"the forced repaint's own paint forces nothing",
       {500, 516},
       {true, false}},
      {"exactly one interval later",
       {1000, 1100, 1199, 1200},
       {true, true, false, true}},
      {"the start counts as a repaint at 0",
       {0, 99, 100},
       {false, false, true}},
      {"across the counter's wrap",
       {0xffffffc0u, 0xfffffff0u, 0x00000024u, 0x00000030u},
       {true, false, true, false}},
  };
  for (const Case& c : cases) {
    // The throttle remembers its last repaint, so each row needs a new one.
    RepaintThrottle throttle;
    std::vector<bool> repaints;
    for (const std::uint32_t paint : c.paints) {
      repaints.push_back(throttle.ShouldRepaint(paint));
    }
    EXPECT_EQ(repaints, c.repaints) << c.name;
  }
}

}  // namespace
}  // namespace game
