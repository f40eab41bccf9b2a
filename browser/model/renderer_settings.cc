/*
 * Asks each workaround what it sets for the machine's facts and gathers the answers, and decides
 * separately whether game pages are offered WebGL.
 */
#include "browser/model/renderer_settings.h"

#include <cstring>
#include <optional>

#include "browser/model/game_webgl_rule.h"
#include "browser/model/nvidia_x11_workaround.h"
#include "browser/model/software_gl_workaround.h"
#include "browser/model/wayland_software_gl_workaround.h"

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
    // The workarounds answer independently, so several settings may be added, in list order.
    if (const std::optional<EngineSetting> setting = workaround(facts)) {
      settings.push_back(*setting);
    }
  }
  return settings;
}

std::optional<bool> PlayerWebGlChoice(const char* value) {
  // An unset variable read with getenv arrives as null, which strcmp must not be given.
  if (!value) {
    return std::nullopt;
  }
  if (std::strcmp(value, "1") == 0) {
    return true;
  }
  if (std::strcmp(value, "0") == 0) {
    return false;
  }
  return std::nullopt;
}

bool GameViewOffersWebGl(const GraphicsFacts& facts,
                         std::optional<bool> player_choice) {
  // The rule is evaluated even when the player has chosen; a choice of false still wins over it.
  return player_choice.value_or(GameWebGlRule(facts));
}

}  // namespace browser
