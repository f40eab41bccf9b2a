/*
 * Turns compositing off when GL runs in software and the session is not X11.
 */
#include "browser/model/wayland_software_gl_workaround.h"

namespace browser {

std::optional<EngineSetting> WaylandSoftwareGlWorkaround(
    const GraphicsFacts& facts) {
  if (!facts.x11 && GlInSoftware(facts)) {
    return EngineSetting{"WEBKIT_DISABLE_COMPOSITING_MODE", "1"};
  }
  return std::nullopt;
}

}  // namespace browser
