#include "browser/model/game_webgl_rule.h"

namespace browser {

namespace {

// The fewest processors on which software WebGL keeps up with the canvas.
constexpr int kFewestProcessorsForSoftwareWebGl = 4;

}  // namespace

bool GameWebGlRule(const GraphicsFacts& facts) {
  return !GlInSoftware(facts) ||
         facts.processors >= kFewestProcessorsForSoftwareWebGl;
}

}  // namespace browser
