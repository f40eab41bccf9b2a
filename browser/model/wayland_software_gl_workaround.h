#ifndef BROWSER_MODEL_WAYLAND_SOFTWARE_GL_WORKAROUND_H_
#define BROWSER_MODEL_WAYLAND_SOFTWARE_GL_WORKAROUND_H_

#include <optional>

#include "browser/model/graphics_facts.h"

namespace browser {

// With GL in software under Wayland the engine's default renderer
// composites every frame with GL, which here is Mesa's llvmpipe on the CPU.
// Measured in two runs on a busy two-core machine: the log-in page reached
// the screen after 11-14 s instead of 4-5 (7-10 s after the engine had
// painted it), the hand-off took 0.6-3.8 s instead of 0.2-0.4, an
// 8 000-sprite canvas drew 2-3 frames a second instead of 5-9, and the
// client took 60-130 MiB more. With compositing off the engine paints on
// the CPU and hands each frame straight to the window; none of the other
// set-ups tried did better (bench/RESULTS.md, "Wayland"). WebGL still works
// without it.
//
// No upstream report found. Seen with WebKitGTK 2.50.6, Mesa 22.3.6 and
// sway 1.7 (Debian 12) on a machine without a GPU.
//
// It can go once the engine's default path is as fast on software GL under
// Wayland: run `make bench BENCH_DESKTOPS=wayland
// BENCH_FLAGS=--renderer-variants` with a newer WebKitGTK, and compare.
std::optional<EngineSetting> WaylandSoftwareGlWorkaround(
    const GraphicsFacts& facts);

}  // namespace browser

#endif  // BROWSER_MODEL_WAYLAND_SOFTWARE_GL_WORKAROUND_H_
