#ifndef BROWSER_MODEL_GAME_WEBGL_RULE_H_
#define BROWSER_MODEL_GAME_WEBGL_RULE_H_

#include "browser/model/graphics_facts.h"

namespace browser {

// Whether the game view offers WebGL to its pages on a machine with `facts`.
//
// With a GPU, WebGL is a game's fast path: it is offered. With GL in
// software it runs on Mesa's llvmpipe, which spreads a frame's pixels over
// one thread per processor, while the engine draws a 2D canvas on the page's
// one thread; so which way is faster for a game that asks for WebGL first
// and falls back to a canvas where it is refused, as the common 2D engines
// do, depends on the processors. The client drawing the bench's WebGL page
// (bench/pages/webgl.html: sprites batched as those engines batch them, the
// shader picking each sprite's picture among 16 texture units), WebGL
// offered (ZERIKATH_WEBGL=1) against refused, frames a second at 2 000 and
// 8 000 sprites, held to N processors of a 15-core machine without a GPU
// (bench/RESULTS.md, "WebGL"):
//
//   processors   WebGL offered   refused: the canvas
//   2            18.9, 7.3       36.8, 13.2
//   3            23.2, 8.2       34.2, 11.7
//   4            23.8, 9.3       28.0, 9.8
//   6            31.3, 14.7      30.9, 14.6
//   8            38.5, 17.9      31.0, 12.9
//   15           42.8, 22.9      32.0, 12.1
//
// (A widely used 2D engine's own sprite benchmark, on a 2-core machine:
// 15.3 fps with WebGL, 38.8 on its canvas, at 2 000 sprites.) On 2 or 3
// processors the view refuses WebGL, as Chromium does on any machine
// without a GPU: such games draw 1.4 to 2 times as fast on their canvas, and
// a game that cannot draw without WebGL says so. From 4 processors on the
// two ways are within 15% of each other, or WebGL is ahead, and a game that
// needs WebGL runs: it is offered.
//
// The numbers move with Mesa and WebKitGTK: run `make bench` with a newer one
// on a machine without a GPU, held to a few processors by `taskset`, and
// compare the WebGL rows with ZERIKATH_WEBGL=1 and without.
bool GameWebGlRule(const GraphicsFacts& facts);

}  // namespace browser

#endif  // BROWSER_MODEL_GAME_WEBGL_RULE_H_
