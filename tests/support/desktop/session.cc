/*
 * Tells the session's kind from environment variables alone, without opening a display.
 */
#include "tests/support/desktop/session.h"

#include <glib.h>

namespace desktop {

Kind SessionKind() {
  const char* backend = g_getenv("GDK_BACKEND");
  if (backend && g_str_has_prefix(backend, "wayland")) {
    return Kind::kWayland;
  }
  // With both displays set and no Wayland backend asked for, this gives X11.
  return g_getenv("WAYLAND_DISPLAY") && !g_getenv("DISPLAY") ? Kind::kWayland
                                                             : Kind::kX11;
}

const char* NameOf(Kind kind) {
  return kind == Kind::kWayland ? "Wayland" : "X11";
}

}  // namespace desktop
