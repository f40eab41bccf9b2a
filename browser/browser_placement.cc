/*
 * Places a control 6 larger than the panel in both directions, then keeps its visible part. At
 * left -3, a panel 100 wide gives a control from -3 to 103.
 */
#include "browser/browser_placement.h"

namespace browser {

namespace {

constexpr int kOldControlOversize = 6;

}  // namespace

platform::Rect BrowserBoundsInPanel(int left,
                                    int top,
                                    int panel_width,
                                    int panel_height) {
  const platform::Rect old_control{left, top, panel_width + kOldControlOversize,
                                   panel_height + kOldControlOversize};
  return platform::VisiblePart(old_control, panel_width, panel_height);
}

}  // namespace browser
