/*
 * Rebuilds the old control's rectangle, then clips it to the panel.
 */
#include "platform/browser_placement.h"

namespace platform {

namespace {

constexpr int kOldControlOversize = 6;

}  // namespace

Rect BrowserBoundsInPanel(int left,
                          int top,
                          int panel_width,
                          int panel_height) {
  // A 200 x 100 panel gives a 206 x 106 rectangle before clipping.
  const Rect old_control{left, top, panel_width + kOldControlOversize,
                         panel_height + kOldControlOversize};
  return VisiblePart(old_control, panel_width, panel_height);
}

}  // namespace platform
