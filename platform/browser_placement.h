#ifndef PLATFORM_BROWSER_PLACEMENT_H_
#define PLATFORM_BROWSER_PLACEMENT_H_

#include "platform/rect.h"

namespace platform {

// Where the web view goes in a panel of `panel_width` x `panel_height`
// that held the old browser control at (left, top). That control was 6
// pixels larger than its panel on each axis, so that its 3-D edge fell
// outside; the web view has no edge, so it takes exactly the part of the old
// control the panel shows, and the page fills the panel.
Rect BrowserBoundsInPanel(int left, int top, int panel_width, int panel_height);

}  // namespace platform

#endif  // PLATFORM_BROWSER_PLACEMENT_H_
