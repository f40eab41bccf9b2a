#ifndef BROWSER_MODEL_NVIDIA_X11_WORKAROUND_H_
#define BROWSER_MODEL_NVIDIA_X11_WORKAROUND_H_

#include <optional>

#include "browser/model/graphics_facts.h"

namespace browser {

// NVIDIA's own driver under X11 cannot allocate the GBM buffers the engine's
// DMA-BUF renderer draws into: pages stay blank or the web process stops.
// WebKitGTK's advice for that driver is to turn the renderer off, which this
// does. Not measured here (no such GPU on the machines we test on).
//
// Upstream: https://bugs.webkit.org/show_bug.cgi?id=262607 ("[GTK] Disable
// DMABuf renderer for NVIDIA proprietary drivers"), carried by Debian as the
// fix for https://bugs.debian.org/1039720.
//
// It can go once the NVIDIA driver in the supported distributions does GBM
// under X11 with the engine's renderer, or once X11 is no longer supported.
std::optional<EngineSetting> NvidiaX11Workaround(const GraphicsFacts& facts);

}  // namespace browser

#endif  // BROWSER_MODEL_NVIDIA_X11_WORKAROUND_H_
