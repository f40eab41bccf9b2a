/*
 * Takes a picture of the whole screen, through GDK on X or by running grim and decoding the PPM it
 * writes to its standard output. On X, and when grim cannot be started, `done` runs before
 * ReadScreen returns; otherwise OnGrimDone calls it later from the main loop.
 */
#include "bench/read_screen.h"

#include <gdk/gdk.h>
#include <gio/gio.h>

#include <cstdio>
#include <memory>

namespace bench {

namespace {

platform::GObjectPtr<GdkPixbuf> ReadXScreen() {
  // GDK is initialised on the first read and the answer kept, so after a failure each later read
  // fails too.
  static const bool ready = gdk_init_check(nullptr, nullptr);
  GdkWindow* root = ready ? gdk_get_default_root_window() : nullptr;
  if (!root) {
    std::fprintf(stderr, "no X screen to read\n");
    return {};
  }
  return platform::GObjectPtr<GdkPixbuf>(gdk_pixbuf_get_from_window(
      root, 0, 0, gdk_window_get_width(root), gdk_window_get_height(root)));
}

platform::GObjectPtr<GdkPixbuf> Decode(GBytes* ppm, GError** error) {
  g_autoptr(GdkPixbufLoader) loader =
      gdk_pixbuf_loader_new_with_type("pnm", error);
  if (!loader) {
    return {};
  }
  const bool written = gdk_pixbuf_loader_write_bytes(loader, ppm, error);
  // A loader must be closed even when the write failed. `error` is already set then and a GError
  // must not be set twice, so close gets null instead.
  if (!gdk_pixbuf_loader_close(loader, written ? error : nullptr) || !written) {
    return {};
  }
  // The loader owns its pixbuf and is released on return; the extra reference keeps the picture
  // alive.
  return platform::GObjectPtr<GdkPixbuf>(
      GDK_PIXBUF(g_object_ref(gdk_pixbuf_loader_get_pixbuf(loader))));
}

void OnGrimDone(GObject* source, GAsyncResult* result, gpointer data) {
  // Takes back the callback that ReadSwayScreen put on the heap, so it is freed when this returns.
  std::unique_ptr<ScreenRead> done(static_cast<ScreenRead*>(data));
  GSubprocess* grim = G_SUBPROCESS(source);
  g_autoptr(GBytes) ppm = nullptr;
  g_autoptr(GError) error = nullptr;
  platform::GObjectPtr<GdkPixbuf> screen;
  if (g_subprocess_communicate_finish(grim, result, &ppm, nullptr, &error) &&
      g_subprocess_get_successful(grim)) {
    screen = Decode(ppm, &error);
  }
  if (!screen) {
    // `error` is still null when grim ran but exited with a failure status.
    std::fprintf(stderr, "grim gave no picture: %s\n",
                 error ? error->message : "it failed");
  }
  (*done)(std::move(screen));
}

void ReadSwayScreen(ScreenRead done) {
  g_autoptr(GError) error = nullptr;
  // Uncompressed: compressing the whole output would cost grim more than
  // reading it.
  g_autoptr(GSubprocess) grim =
      g_subprocess_new(G_SUBPROCESS_FLAGS_STDOUT_PIPE, &error, "grim", "-t",
                       "ppm", "-", nullptr);
  if (!grim) {
    std::fprintf(stderr, "cannot start grim: %s\n", error->message);
    done({});
    return;
  }
  g_subprocess_communicate_async(grim, nullptr, nullptr, OnGrimDone,
                                 new ScreenRead(std::move(done)));
}

}  // namespace

void ReadScreen(Desktop desktop, ScreenRead done) {
  if (desktop == Desktop::kWayland) {
    ReadSwayScreen(std::move(done));
  } else {
    done(ReadXScreen());
  }
}

}  // namespace bench
