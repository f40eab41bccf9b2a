#ifndef BROWSER_MODEL_SOFTWARE_GL_WORKAROUND_H_
#define BROWSER_MODEL_SOFTWARE_GL_WORKAROUND_H_

#include <optional>

#include "browser/model/graphics_facts.h"

namespace browser {

// With GL in software under X11 the engine's compositing runs every frame of
// every layer, an accelerated canvas's drawing included, through Mesa's
// llvmpipe, and then copies the result once more into the window: canvas
// pages run several times slower than when the engine paints pages on the
// CPU and draws them straight to the window, which is what turning
// compositing off does (bench/RESULTS.md has the figures, and the profile).
// WebGL still works without it.
//
// No upstream report found. Seen with WebKitGTK 2.50.6 and Mesa 22.3.6
// (Debian 12) on a machine without a GPU.
//
// It can go once the engine's default path is as fast on software GL under
// X11: run `make bench` with a newer WebKitGTK, once with
// WEBKIT_DISABLE_COMPOSITING_MODE=0 in the environment, and compare.
std::optional<EngineSetting> SoftwareGlWorkaround(const GraphicsFacts& facts);

}  // namespace browser

#endif  // BROWSER_MODEL_SOFTWARE_GL_WORKAROUND_H_
