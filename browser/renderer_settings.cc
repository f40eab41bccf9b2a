/*
 * Runs each workaround on the same facts and collects the settings of those that apply, in the
 * order of the list. When the user has chosen, it returns before asking any of them.
 */
#include "browser/renderer_settings.h"

#include <optional>

#include "browser/nvidia_x11_workaround.h"
#include "browser/software_gl_workaround.h"
#include "browser/wayland_software_gl_workaround.h"

namespace browser {

std::vector<EngineSetting> RendererSettings(const GraphicsFacts& facts,
                                            bool user_chose_renderer) {
  std::vector<EngineSetting> settings;
  if (user_chose_renderer) {
    return settings;
  }
  for (const auto workaround :
       {SoftwareGlWorkaround, WaylandSoftwareGlWorkaround,
        NvidiaX11Workaround}) {
    if (const std::optional<EngineSetting> setting = workaround(facts)) {
      settings.push_back(*setting);
    }
  }
  return settings;
}

}  // namespace browser
