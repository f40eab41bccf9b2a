#ifndef BENCH_RENDERER_VARIANTS_H_
#define BENCH_RENDERER_VARIANTS_H_

#include <string>
#include <vector>

namespace bench {

// One way of setting up the engine's renderer: the environment the floor and
// the client start in. Each names at least one of the variables that replace
// the client's own choice (browser/model/renderer_settings.h), so the client
// adds nothing to it.
struct RendererVariant {
  const char* name;
  std::vector<std::string> settings;
};

// What `zerikath-bench --renderer-variants` compares, side by side in one
// run.
inline const RendererVariant kRendererVariants[] = {
    // "0" is the engine's default, and a choice the client leaves alone.
    {"the engine's defaults", {"WEBKIT_DISABLE_COMPOSITING_MODE=0"}},
    {"compositing off", {"WEBKIT_DISABLE_COMPOSITING_MODE=1"}},
    {"DMA-BUF renderer off", {"WEBKIT_DISABLE_DMABUF_RENDERER=1"}},
    {"DMA-BUF renderer over shared memory",
     {"WEBKIT_DMABUF_RENDERER_FORCE_SHM=1"}},
    {"Skia on the CPU",
     {"WEBKIT_DISABLE_COMPOSITING_MODE=0",
      "WEBKIT_SKIA_ENABLE_CPU_RENDERING=1"}},
    {"compositing off, Skia on the CPU",
     {"WEBKIT_DISABLE_COMPOSITING_MODE=1",
      "WEBKIT_SKIA_ENABLE_CPU_RENDERING=1"}},
};

}  // namespace bench

#endif  // BENCH_RENDERER_VARIANTS_H_
