#ifndef BROWSER_MODEL_GRAPHICS_FACTS_H_
#define BROWSER_MODEL_GRAPHICS_FACTS_H_

namespace browser {

// What the engine's renderer choice depends on, as found on this machine at
// start: read by RendererSetup, judged by the workarounds and the game view's
// WebGL rule (one file each).
struct GraphicsFacts {
  // The windows are on an X11 display (not Wayland).
  bool x11 = false;
  // A GPU render node (/dev/dri/renderD*) exists; without one, GL is Mesa's
  // software rasteriser.
  bool gpu_render_node = false;
  // Mesa was told to render in software (LIBGL_ALWAYS_SOFTWARE).
  bool software_gl_forced = false;
  // NVIDIA's own kernel driver is loaded.
  bool nvidia_driver = false;
  // How many processors the client may run on (its CPU affinity), which
  // is as many threads as Mesa's software rasteriser draws with.
  int processors = 1;
};

// Whether GL is Mesa's software rasteriser (llvmpipe) on this machine.
inline bool GlInSoftware(const GraphicsFacts& facts) {
  return !facts.gpu_render_node || facts.software_gl_forced;
}

// One environment setting a workaround makes for the engine.
struct EngineSetting {
  const char* name;
  const char* value;
};

}  // namespace browser

#endif  // BROWSER_MODEL_GRAPHICS_FACTS_H_
