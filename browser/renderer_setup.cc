#include "browser/renderer_setup.h"

#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

#include <cstring>
#include <string>

#include "browser/renderer_settings.h"

namespace browser {

namespace {

bool OnX11() {
#ifdef GDK_WINDOWING_X11
  GdkDisplay* display = gdk_display_get_default();
  return display && GDK_IS_X11_DISPLAY(display);
#else
  return false;
#endif
}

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

bool SoftwareGlForced() {
  const char* value = g_getenv("LIBGL_ALWAYS_SOFTWARE");
  return value && *value && std::strcmp(value, "0") != 0 &&
         g_ascii_strcasecmp(value, "false") != 0;
}

bool UserChoseRenderer() {
  for (const char* name : kRendererVariables) {
    if (g_getenv(name)) {
      return true;
    }
  }
  return false;
}

}  // namespace

void SetUpRenderer() {
  GraphicsFacts facts;
  facts.x11 = OnX11();
  facts.gpu_render_node = HasRenderNode();
  facts.software_gl_forced = SoftwareGlForced();
  facts.nvidia_driver = g_file_test("/sys/module/nvidia", G_FILE_TEST_IS_DIR);
  for (const EngineSetting& setting :
       RendererSettings(facts, UserChoseRenderer())) {
    g_setenv(setting.name, setting.value, FALSE);
  }
}

}  // namespace browser
