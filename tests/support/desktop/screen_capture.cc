#include "tests/support/desktop/screen_capture.h"

#include <gtest/gtest.h>
#ifdef GDK_WINDOWING_WAYLAND
#include <gdk/gdkwayland.h>
#endif
#include <gio/gio.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/main_loop.h"
#include "tests/support/screen_colours.h"

namespace desktop {

namespace {

bool IsWaylandDisplay() {
#ifdef GDK_WINDOWING_WAYLAND
  return GDK_IS_WAYLAND_DISPLAY(gdk_display_get_default());
#else
  return false;
#endif
}

// The X server's whole screen, for a process that may not have opened a
// display for GDK yet.
platform::GObjectPtr<GdkPixbuf> WholeXScreen() {
  static const bool ready = gdk_init_check(nullptr, nullptr);
  GdkWindow* root = ready ? gdk_get_default_root_window() : nullptr;
  if (!root) {
    std::fprintf(stderr, "no X screen to read\n");
    return {};
  }
  return ScreenArea(0, 0, gdk_window_get_width(root),
                    gdk_window_get_height(root));
}

platform::GObjectPtr<GdkPixbuf> Decode(GBytes* ppm, GError** error) {
  g_autoptr(GdkPixbufLoader) loader =
      gdk_pixbuf_loader_new_with_type("pnm", error);
  if (!loader) {
    return {};
  }
  const bool written = gdk_pixbuf_loader_write_bytes(loader, ppm, error);
  if (!gdk_pixbuf_loader_close(loader, written ? error : nullptr) || !written) {
    return {};
  }
  return platform::GObjectPtr<GdkPixbuf>(
      GDK_PIXBUF(g_object_ref(gdk_pixbuf_loader_get_pixbuf(loader))));
}

// What a read of the compositor's screen hands back: the picture, or none
// and why.
using CompositorRead =
    std::function<void(platform::GObjectPtr<GdkPixbuf>, const std::string&)>;

void OnGrimDone(GObject* source, GAsyncResult* result, gpointer data) {
  std::unique_ptr<CompositorRead> done(static_cast<CompositorRead*>(data));
  GSubprocess* grim = G_SUBPROCESS(source);
  g_autoptr(GBytes) ppm = nullptr;
  g_autoptr(GError) error = nullptr;
  platform::GObjectPtr<GdkPixbuf> screen;
  if (g_subprocess_communicate_finish(grim, result, &ppm, nullptr, &error) &&
      g_subprocess_get_successful(grim)) {
    screen = Decode(ppm, &error);
  }
  (*done)(std::move(screen), error ? error->message : "it failed");
}

// A Wayland client cannot read the screen; the compositor can, through grim.
// `area` is grim's "X,Y WxH", or empty for the whole output. grim waits for
// the compositor's next frame, which may take seconds on a busy machine: the
// read goes on while the main loop runs, so that the windows being read, the
// engine's among them, go on drawing and the pages go on being served.
void ReadCompositor(const std::string& area, CompositorRead done) {
  g_autoptr(GError) error = nullptr;
  // Uncompressed, so that a large capture costs only its copy.
  g_autoptr(GSubprocess) grim =
      area.empty()
          ? g_subprocess_new(G_SUBPROCESS_FLAGS_STDOUT_PIPE, &error, "grim",
                             "-t", "ppm", "-", nullptr)
          : g_subprocess_new(G_SUBPROCESS_FLAGS_STDOUT_PIPE, &error, "grim",
                             "-g", area.c_str(), "-t", "ppm", "-", nullptr);
  if (!grim) {
    done({}, std::string("grim cannot start: ") + error->message);
    return;
  }
  g_subprocess_communicate_async(grim, nullptr, nullptr, OnGrimDone,
                                 new CompositorRead(std::move(done)));
}

// The compositor's screen for a test, read while the loop runs; a failure
// of the test when it cannot be read.
platform::GObjectPtr<GdkPixbuf> CompositorArea(const std::string& area) {
  struct Outcome {
    bool done = false;
    platform::GObjectPtr<GdkPixbuf> screen;
    std::string problem;
  };
  // Shared with the read, which a timeout here does not stop.
  auto outcome = std::make_shared<Outcome>();
  ReadCompositor(area, [outcome](platform::GObjectPtr<GdkPixbuf> screen,
                                 const std::string& problem) {
    outcome->done = true;
    outcome->screen = std::move(screen);
    outcome->problem = problem;
  });
  if (!test_support::RunUntil([&] { return outcome->done; })) {
    ADD_FAILURE() << "grim never read " << area;
    return {};
  }
  if (!outcome->screen) {
    ADD_FAILURE() << "grim could not read " << area << ": " << outcome->problem;
  }
  return std::move(outcome->screen);
}

}  // namespace

std::uint32_t ScreenColorAt(int x, int y) {
  platform::GObjectPtr<GdkPixbuf> pixel = ScreenArea(x, y, 1, 1);
  if (!pixel) {
    return 0xffffffff;
  }
  return test_support::PixelAt(pixel.get(), 0, 0);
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
  for (int top = 0; top + height <= gdk_pixbuf_get_height(screen.get());
       ++top) {
    for (int left = 0; left + width <= gdk_pixbuf_get_width(screen.get());
         ++left) {
      bool same = true;
      for (int y = 0; same && y < height; ++y) {
        for (int x = 0; same && x < width; ++x) {
          same = test_support::PixelAt(screen.get(), left + x, top + y) ==
                 test_support::PixelAt(picture, x, y);
        }
      }
      if (same) {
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
  if (IsWaylandDisplay()) {
    return CompositorArea(std::to_string(x) + "," + std::to_string(y) + " " +
                          std::to_string(width) + "x" + std::to_string(height));
  }
  return platform::GObjectPtr<GdkPixbuf>(gdk_pixbuf_get_from_window(
      gdk_get_default_root_window(), x, y, width, height));
}

bool WaitForScreenColor(int x, int y, std::uint32_t rgb, int timeout_ms) {
  return test_support::RunUntil([&] { return ScreenColorAt(x, y) == rgb; },
                                timeout_ms);
}

std::pair<int, int> ScreenOrigin(GtkWidget* widget) {
  int x = 0;
  int y = 0;
  gdk_window_get_origin(gtk_widget_get_window(widget), &x, &y);
  if (!gtk_widget_get_has_window(widget)) {
    GtkAllocation allocation;
    gtk_widget_get_allocation(widget, &allocation);
    x += allocation.x;
    y += allocation.y;
  }
  return {x, y};
}

void ReadScreen(Kind kind, ScreenRead done) {
  if (kind == Kind::kX11) {
    done(WholeXScreen());
    return;
  }
  ReadCompositor(
      "", [done = std::move(done)](platform::GObjectPtr<GdkPixbuf> screen,
                                   const std::string& problem) {
        if (!screen) {
          std::fprintf(stderr, "grim gave no picture: %s\n", problem.c_str());
        }
        done(std::move(screen));
      });
}

std::string SaveScreenshot(const std::string& name) {
  if (IsWaylandDisplay()) {
    return SavePicture(name, CompositorArea("").get());
  }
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
  const std::filesystem::path dir =
      folder ? folder : ZERIKATH_TEST_ARTIFACT_DIR;
  std::filesystem::create_directories(dir);
  const std::string path = (dir / (name + ".png")).string();
  if (picture) {
    gdk_pixbuf_save(picture, path.c_str(), "png", nullptr, nullptr);
  }
  return path;
}

}  // namespace desktop
