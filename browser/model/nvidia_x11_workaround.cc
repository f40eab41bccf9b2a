/*
 * Turns the engine's DMA-BUF renderer off when both facts hold, and otherwise sets nothing.
 */
#include "browser/model/nvidia_x11_workaround.h"

namespace browser {

std::optional<EngineSetting> NvidiaX11Workaround(const GraphicsFacts& facts) {
  if (facts.x11 && facts.nvidia_driver) {
    return EngineSetting{"WEBKIT_DISABLE_DMABUF_RENDERER", "1"};
  }
  return std::nullopt;
}

}  // namespace browser
