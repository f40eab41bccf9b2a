#include "platform/browser_placement.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Every offset the windows use tucks the old control's edge under the
// panel's: the page fills the panel, no more, no less.
TEST(BrowserBoundsInPanelTest, ThePageFillsThePanel) {
  for (const int offset : {-3, -2}) {
    EXPECT_EQ(BrowserBoundsInPanel(offset, -2, 675, 360),
              (platform::Rect{0, 0, 675, 360}))
        << offset;
    EXPECT_EQ(BrowserBoundsInPanel(offset, offset, 1134, 600),
              (platform::Rect{0, 0, 1134, 600}))
        << offset;
  }
  // An offset that leaves a gap shows it.
  EXPECT_EQ(BrowserBoundsInPanel(2, 0, 100, 50),
            (platform::Rect{2, 0, 98, 50}));
}

}  // namespace
}  // namespace platform
