/*
 * Turns accelerated compositing off on X11 when GL runs in software, for want of a render node or
 * by force.
 */
#include "browser/software_gl_workaround.h"

namespace browser {

std::optional<EngineSetting> SoftwareGlWorkaround(const GraphicsFacts& facts) {
  const bool software_gl = !facts.gpu_render_node || facts.software_gl_forced;
  if (facts.x11 && software_gl) {
    return EngineSetting{"WEBKIT_DISABLE_COMPOSITING_MODE", "1"};
  }
  return std::nullopt;
}

}  // namespace browser
