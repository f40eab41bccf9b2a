/*
 * Tells from environment variables whether the session is Wayland or X11, and gives the kind a
 * printable name.
 */
#include "bench/desktop.h"

#include <glib.h>

namespace bench {

Desktop SessionDesktop() {
  const char* backend = g_getenv("GDK_BACKEND");
  // A list such as "wayland,x11" counts as Wayland.
  if (backend && g_str_has_prefix(backend, "wayland")) {
    return Desktop::kWayland;
  }
  return g_getenv("WAYLAND_DISPLAY") && !g_getenv("DISPLAY") ? Desktop::kWayland
                                                             : Desktop::kX11;
}

const char* NameOf(Desktop desktop) {
  return desktop == Desktop::kWayland ? "Wayland" : "X11";
}

}  // namespace bench
