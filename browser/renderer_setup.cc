/*
 * Gathers facts from GDK, the file system, the environment and the scheduler, and passes them to
 * RendererSettings and GameViewOffersWebGl, which decide. Nothing is cached: each call reads the
 * facts afresh.
 */
#include "browser/renderer_setup.h"

#include <gtk/gtk.h>
#include <sched.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

#include <cstring>
#include <optional>
#include <string>

#include "browser/model/renderer_settings.h"

namespace browser {

namespace {

// False as well when there is no default display.
bool OnX11() {
#ifdef GDK_WINDOWING_X11
  GdkDisplay* display = gdk_display_get_default();
  return display && GDK_IS_X11_DISPLAY(display);
#else
  return false;
#endif
}

// A folder that is missing or cannot be opened counts as no render node. An entry named renderD128
// counts, card0 does not.
bool HasRenderNode() {
  GDir* dir = g_dir_open("/dev/dri", 0, nullptr);
  if (!dir) {
    return false;
  }
  bool found = false;
  while (const char* name = g_dir_read_name(dir)) {
    found = found || g_str_has_prefix(name, "renderD");
  }
  g_dir_close(dir);
  return found;
}

// Unset, empty, "0" and "false" in any letter case mean no; "1" or "yes" means forced.
bool SoftwareGlForced() {
  const char* value = g_getenv("LIBGL_ALWAYS_SOFTWARE");
  return value && *value && std::strcmp(value, "0") != 0 &&
         g_ascii_strcasecmp(value, "false") != 0;
}

// As Mesa counts them for its software rasteriser's threads: those of this
// process's CPU affinity, which the engine's processes inherit.
int Processors() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
    return CPU_COUNT(&allowed);
  }
  return static_cast<int>(g_get_num_processors());
}

// Presence alone counts, so a variable set to an empty string is a choice too.
bool UserChoseRenderer() {
  for (const char* name : kRendererVariables) {
    if (g_getenv(name)) {
      return true;
    }
  }
  return false;
}

}  // namespace

GraphicsFacts ReadGraphicsFacts() {
  GraphicsFacts facts;
  facts.x11 = OnX11();
  facts.gpu_render_node = HasRenderNode();
  facts.software_gl_forced = SoftwareGlForced();
  facts.nvidia_driver = g_file_test("/sys/module/nvidia", G_FILE_TEST_IS_DIR);
  facts.processors = Processors();
  return facts;
}

void SetUpRenderer() {
  for (const EngineSetting& setting :
       RendererSettings(ReadGraphicsFacts(), UserChoseRenderer())) {
    // FALSE keeps a value the variable already has.
    g_setenv(setting.name, setting.value, FALSE);
  }
}

bool GameViewOffersWebGlHere() {
  const char* value = g_getenv(kWebGlVariable);
  const std::optional<bool> choice = PlayerWebGlChoice(value);
  if (value && !choice) {
    g_warning("%s=%s is neither 1 nor 0: the client chooses", kWebGlVariable,
              value);
  }
  return GameViewOffersWebGl(ReadGraphicsFacts(), choice);
}

}  // namespace browser
