/*
 * Reads pixels back from the screen, compares them and saves them as PNG files for a failed test.
 * ScreenArea is the common way in: it reads the root window on X11 and runs grim on Wayland, where
 * the main loop turns during the read. Colour checks and the picture search build on it, and the
 * saving functions end in SavePicture. A failed read comes back as a null picture, which the
 * functions here accept.
 */
#include "tests/support/screen_capture.h"

#include <gtest/gtest.h>
#ifdef GDK_WINDOWING_WAYLAND
#include <gdk/gdkwayland.h>
#endif
#include <gio/gio.h>

#include <filesystem>
#include <string>

#include "tests/support/main_loop.h"
#include "tests/support/screen_colours.h"

namespace test_support {

namespace {

#ifdef GDK_WINDOWING_WAYLAND
// A Wayland client cannot read the screen; the compositor can, through grim.
// `area` is grim's "X,Y WxH", or empty for the whole output.
platform::GObjectPtr<GdkPixbuf> CompositorArea(const std::string& area) {
  // Serves both the start of grim and the decoding at the end; the second is reached only if the
  // first left it null.
  g_autoptr(GError) error = nullptr;
  // Uncompressed, so that a large capture costs only its copy.
  g_autoptr(GSubprocess) grim =
      area.empty()
          ? g_subprocess_new(G_SUBPROCESS_FLAGS_STDOUT_PIPE, &error, "grim",
                             "-t", "ppm", "-", nullptr)
          : g_subprocess_new(G_SUBPROCESS_FLAGS_STDOUT_PIPE, &error, "grim",
                             "-g", area.c_str(), "-t", "ppm", "-", nullptr);
  if (!grim) {
    ADD_FAILURE() << "grim cannot start: " << error->message;
    return {};
  }
  // grim waits for the compositor's next frame, which may take seconds on a
  // busy machine. The loop runs meanwhile: a window of this process being
  // read, the engine's among them, must go on drawing, or a test that looks
  // again and again would keep it from ever reaching the screen.
  struct Result {
    // Lives on this stack frame and is written by the callback, so the function may not return
    // before done is set.
    bool done = false;
    GBytes* image = nullptr;
    GError* error = nullptr;
  } result;
  g_subprocess_communicate_async(
      grim, nullptr, nullptr,
      [](GObject* source, GAsyncResult* async, gpointer data) {
        auto* result = static_cast<Result*>(data);
        g_subprocess_communicate_finish(G_SUBPROCESS(source), async,
                                        &result->image, nullptr,
                                        &result->error);
        result->done = true;
      },
      &result);
  if (!RunUntil([&] { return result.done; })) {
    // The callback must not outlive `result`.
    g_subprocess_force_exit(grim);
    // Killing grim closes its pipe, which completes the pending read; this second wait lets the
    // callback run and set done.
    RunUntil([&] { return result.done; });
  }
  // The callback's results are owned from here on, so each return below frees them.
  g_autoptr(GBytes) image = result.image;
  g_autoptr(GError) failure = result.error;
  // Reading the pipe can succeed although grim itself failed, so its exit status is checked as
  // well as the error.
  if (failure || !g_subprocess_get_successful(grim)) {
    ADD_FAILURE() << "grim could not read " << area << ": "
                  << (failure ? failure->message : "it failed");
    return {};
  }
  g_autoptr(GInputStream) in = g_memory_input_stream_new_from_bytes(image);
  return platform::GObjectPtr<GdkPixbuf>(
      gdk_pixbuf_new_from_stream(in, nullptr, &error));
}
#endif

}  // namespace

std::uint32_t ScreenColorAt(int x, int y) {
  platform::GObjectPtr<GdkPixbuf> pixel = ScreenArea(x, y, 1, 1);
  if (!pixel) {
    // The top byte is set, which no 0xRRGGBB colour has, so a failed read does not pass for a
    // colour a test waits for.
    return 0xffffffff;
  }
  return PixelAt(pixel.get(), 0, 0);
}

std::optional<ScreenPoint> FindPictureOnScreen(GdkPixbuf* picture,
                                               const platform::Rect& area) {
  platform::GObjectPtr<GdkPixbuf> screen =
      ScreenArea(area.left, area.top, area.width, area.height);
  if (!screen) {
    return std::nullopt;
  }
  const int width = gdk_pixbuf_get_width(picture);
  const int height = gdk_pixbuf_get_height(picture);
  // Tries each position where the picture fits whole: a 16 pixel high picture in a 480 pixel high
  // capture is tried at tops 0 to 464. A picture larger than the capture is tried nowhere and
  // gives no result.
  for (int top = 0; top + height <= gdk_pixbuf_get_height(screen.get());
       ++top) {
    for (int left = 0; left + width <= gdk_pixbuf_get_width(screen.get());
         ++left) {
      // The first differing pixel ends both inner loops, so most positions cost little.
      bool same = true;
      for (int y = 0; same && y < height; ++y) {
        for (int x = 0; same && x < width; ++x) {
          same = PixelAt(screen.get(), left + x, top + y) ==
                 PixelAt(picture, x, y);
        }
      }
      if (same) {
        // The middle of the match in screen coordinates: an area starting at 100, a match 20
        // pixels into it and a width of 16 give 100 + 20 + 8 = 128. With several matches the
        // topmost wins, then the leftmost.
        return ScreenPoint{area.left + left + width / 2,
                           area.top + top + height / 2};
      }
    }
  }
  return std::nullopt;
}

platform::GObjectPtr<GdkPixbuf> ScreenArea(int x,
                                           int y,
                                           int width,
                                           int height) {
#ifdef GDK_WINDOWING_WAYLAND
  // Asked at run time, as a GTK built with Wayland support may still be running on X11.
  if (GDK_IS_WAYLAND_DISPLAY(gdk_display_get_default())) {
    return CompositorArea(std::to_string(x) + "," + std::to_string(y) + " " +
                          std::to_string(width) + "x" + std::to_string(height));
  }
#endif
  return platform::GObjectPtr<GdkPixbuf>(gdk_pixbuf_get_from_window(
      gdk_get_default_root_window(), x, y, width, height));
}

bool WaitForScreenColor(int x, int y, std::uint32_t rgb, int timeout_ms) {
  // On Wayland each look runs the main loop itself while grim works, so this wait nests another
  // inside it.
  return RunUntil([&] { return ScreenColorAt(x, y) == rgb; }, timeout_ms);
}

std::pair<int, int> ScreenOrigin(GtkWidget* widget) {
  int x = 0;
  int y = 0;
  gdk_window_get_origin(gtk_widget_get_window(widget), &x, &y);
  // A widget without a window of its own draws in its parent's, and its allocation is relative to
  // that: a window at 100,50 and an allocation at 10,20 give 110,70. The widget must be realized,
  // or there is no window to ask.
  if (!gtk_widget_get_has_window(widget)) {
    GtkAllocation allocation;
    gtk_widget_get_allocation(widget, &allocation);
    x += allocation.x;
    y += allocation.y;
  }
  return {x, y};
}

std::string SaveScreenshot(const std::string& name) {
#ifdef GDK_WINDOWING_WAYLAND
  if (GDK_IS_WAYLAND_DISPLAY(gdk_display_get_default())) {
    // The empty area makes grim read the whole output, so no size is needed here.
    return SavePicture(name, CompositorArea("").get());
  }
#endif
  GdkWindow* root = gdk_get_default_root_window();
  return SaveScreenArea(
      name, {0, 0, gdk_window_get_width(root), gdk_window_get_height(root)});
}

std::string SaveScreenArea(const std::string& name,
                           const platform::Rect& area) {
  return SavePicture(
      name, ScreenArea(area.left, area.top, area.width, area.height).get());
}

std::string SavePicture(const std::string& name, GdkPixbuf* picture) {
  const char* folder = g_getenv("ZERIKATH_TEST_ARTIFACTS");
  // The environment variable takes precedence over the folder fixed at build time.
  const std::filesystem::path dir =
      folder ? folder : ZERIKATH_TEST_ARTIFACT_DIR;
  std::filesystem::create_directories(dir);
  const std::string path = (dir / (name + ".png")).string();
  // Without a picture nothing is written, but the path is still returned, so a caller can name it
  // in its message either way.
  if (picture) {
    gdk_pixbuf_save(picture, path.c_str(), "png", nullptr, nullptr);
  }
  return path;
}

}  // namespace test_support
