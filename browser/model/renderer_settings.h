#ifndef BROWSER_MODEL_RENDERER_SETTINGS_H_
#define BROWSER_MODEL_RENDERER_SETTINGS_H_

#include <optional>
#include <vector>

#include "browser/model/graphics_facts.h"

namespace browser {

// The engine's own environment variables for its renderer. A user who has set
// any of them has chosen, and we add nothing.
inline constexpr const char* kRendererVariables[] = {
    "WEBKIT_DISABLE_DMABUF_RENDERER",
    "WEBKIT_DISABLE_COMPOSITING_MODE",
    "WEBKIT_FORCE_COMPOSITING_MODE",
    "WEBKIT_DMABUF_RENDERER_FORCE_SHM",
};

// What the workarounds that apply on a machine with `facts` set; nothing
// when `user_chose_renderer`. On a machine no workaround covers (a GPU with
// a Mesa driver, NVIDIA's driver under Wayland) the engine's defaults stay,
// as WebKitGTK advises.
std::vector<EngineSetting> RendererSettings(const GraphicsFacts& facts,
                                            bool user_chose_renderer);

// The player's own word on WebGL in the game view: "1" offers it, "0"
// refuses it. Anything else, or nothing, leaves the choice to the client.
inline constexpr char kWebGlVariable[] = "ZERIKATH_WEBGL";
std::optional<bool> PlayerWebGlChoice(const char* value);

// Whether the game view offers WebGL to its pages on a machine with
// `facts`: the player's choice (PlayerWebGlChoice) where there is one, else
// the client's (GameWebGlRule). The engine's renderer variables
// (kRendererVariables) do not change it: a player who sets one chooses how
// pages reach the screen, not which of a game's ways of drawing it takes.
bool GameViewOffersWebGl(const GraphicsFacts& facts,
                         std::optional<bool> player_choice);

}  // namespace browser

#endif  // BROWSER_MODEL_RENDERER_SETTINGS_H_
