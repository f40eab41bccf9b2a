#ifndef BROWSER_RENDERER_SETTINGS_H_
#define BROWSER_RENDERER_SETTINGS_H_

#include <vector>

#include "browser/graphics_facts.h"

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

}  // namespace browser

#endif  // BROWSER_RENDERER_SETTINGS_H_
