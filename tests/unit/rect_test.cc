#include "platform/rect.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(VisiblePartTest, ClipsAChildToItsParent) {
  struct Case {
    Rect child;
    Rect visible;
  };
  // The launcher's browser control is 6 pixels larger than its 675 x 360
  // panel and sits at (-2, -2), later (-3, -2): the panel shows all of it.
  const Case cases[] = {
      {{-2, -2, 681, 366}, {0, 0, 675, 360}},
      {{-3, -2, 681, 366}, {0, 0, 675, 360}},
      {{10, 20, 100, 50}, {10, 20, 100, 50}},
      {{600, 300, 100, 100}, {600, 300, 75, 60}},
      {{700, 0, 10, 10}, {675, 0, 0, 10}},
      {{-20, -20, 10, 10}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VisiblePart(c.child, 675, 360), c.visible)
        << c.child.left << "," << c.child.top;
  }
}

}  // namespace
}  // namespace platform
