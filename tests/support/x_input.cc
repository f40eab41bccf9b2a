/*
 * Drives the X display with xdotool and reads back the pixels it shows. The input comes from a
 * separate process, so Settle brings its events into this one and has mapped windows repaint
 * before a test looks at the result. The readers of the screen all go through ScreenArea, which
 * copies from the root window and so sees what is displayed, whichever client drew it. Colours are
 * packed as 0xRRGGBB.
 */
#include "tests/support/x_input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "tests/support/main_loop.h"
#include "tests/support/screen_colours.h"

namespace test_support {

namespace {

// Relative luminance as WCAG defines it: each channel is scaled to 0..1, made linear, then
// weighted. The weights add up to 1, so black gives 0 and white gives 1.
double Luminance(std::uint32_t rgb) {
  const auto channel = [](std::uint32_t value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel((rgb >> 16) & 0xff) +
         0.7152 * channel((rgb >> 8) & 0xff) + 0.0722 * channel(rgb & 0xff);
}

}  // namespace

// Returns once xdotool has exited. The arguments are split by shell quoting rules but no shell
// runs, so variables, pipes and globs stay literal. A failed assertion leaves this function only,
// and the calling test goes on.
void Xdotool(const std::string& arguments) {
  const std::string command = "xdotool " + arguments;
  gint status = 0;
  g_autoptr(GError) error = nullptr;
  ASSERT_TRUE(g_spawn_command_line_sync(command.c_str(), nullptr, nullptr,
                                        &status, &error))
      << error->message;
  ASSERT_TRUE(g_spawn_check_wait_status(status, nullptr)) << command;
}

void Settle() {
  GdkDisplay* display = gdk_display_get_default();
  // The round trip brings in every event the server has sent us by now;
  // xdotool has closed its connection, which syncs, so its input is among
  // them.
  gdk_display_sync(display);
  // Bounded, in case handling an event makes the server send more forever.
  for (int i = 0; i < 10000 && gdk_display_has_pending(display); ++i) {
    g_main_context_iteration(nullptr, FALSE);
  }
  GList* toplevels = gtk_window_list_toplevels();
  for (GList* item = toplevels; item; item = item->next) {
    if (gtk_widget_get_mapped(GTK_WIDGET(item->data))) {
      WaitForFrame(GTK_WIDGET(item->data));
    }
  }
  g_list_free(toplevels);
}

void WaitForFrame(GtkWidget* widget) {
  GdkFrameClock* clock = gtk_widget_get_frame_clock(widget);
  // An unrealized widget has no frame clock, and so no frame to wait for.
  if (!clock) {
    return;
  }
  bool painted = false;
  // Connected before the paint is requested, so that it cannot be missed, and disconnected below
  // because the handler writes to a local variable.
  const gulong handler = g_signal_connect(
      clock, "after-paint", G_CALLBACK(+[](GdkFrameClock*, gpointer done) {
        *static_cast<bool*>(done) = true;
      }),
      &painted);
  // An idle clock paints nothing by itself, so without this request the wait could run to its time
  // limit.
  gdk_frame_clock_request_phase(clock, GDK_FRAME_CLOCK_PHASE_PAINT);
  EXPECT_TRUE(RunUntil([&] { return painted; }));
  g_signal_handler_disconnect(clock, handler);
  // The drawing has gone to the server before anything read back later.
  gdk_display_sync(gtk_widget_get_display(widget));
}

std::uint32_t ScreenColorAt(int x, int y) {
  platform::GObjectPtr<GdkPixbuf> pixel = ScreenArea(x, y, 1, 1);
  if (!pixel) {
    // Equals no real colour, as those leave the top byte 0: white reads as 0x00ffffff.
    return 0xffffffff;
  }
  const guchar* p = gdk_pixbuf_read_pixels(pixel.get());
  // Red 0x12, green 0x34 and blue 0x56 give 0x123456.
  return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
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
  // Tries each position at which the whole picture fits, row by row: a picture 10 wide in an area
  // 12 wide is tried at left 0, 1 and 2. One larger than the area is tried nowhere and gives
  // nullopt.
  for (int top = 0; top + height <= gdk_pixbuf_get_height(screen.get());
       ++top) {
    for (int left = 0; left + width <= gdk_pixbuf_get_width(screen.get());
         ++left) {
      bool same = true;
      for (int y = 0; same && y < height; ++y) {
        for (int x = 0; same && x < width; ++x) {
          same = PixelAt(screen.get(), left + x, top + y) ==
                 PixelAt(picture, x, y);
        }
      }
      if (same) {
        // The centre of the first match, moved from the area's coordinates to the screen's:
        // area.left 100, left 5 and width 16 give x = 100 + 5 + 8 = 113.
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
  // GDK returns a new pixbuf, which the pointer takes over, or null when it cannot read the area,
  // so callers check before use.
  return platform::GObjectPtr<GdkPixbuf>(gdk_pixbuf_get_from_window(
      gdk_get_default_root_window(), x, y, width, height));
}

bool WaitForScreenColor(int x, int y, std::uint32_t rgb, int timeout_ms) {
  return RunUntil([&] { return ScreenColorAt(x, y) == rgb; }, timeout_ms);
}

double ContrastRatio(std::uint32_t a, std::uint32_t b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  // Taking the larger over the smaller makes the order of the arguments irrelevant. Black and
  // white give (1 + 0.05) / (0 + 0.05) = 21, and equal colours give 1.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::pair<int, int> ScreenOrigin(GtkWidget* widget) {
  int x = 0;
  int y = 0;
  gdk_window_get_origin(gtk_widget_get_window(widget), &x, &y);
  // A widget without a window of its own draws in an ancestor's, and its allocation is relative to
  // that window: an origin of 200 and an allocation.x of 12 give x = 212.
  if (!gtk_widget_get_has_window(widget)) {
    GtkAllocation allocation;
    gtk_widget_get_allocation(widget, &allocation);
    x += allocation.x;
    y += allocation.y;
  }
  return {x, y};
}

std::string SaveScreenshot(const std::string& name) {
  GdkWindow* root = gdk_get_default_root_window();
  return SaveScreenArea(
      name, {0, 0, gdk_window_get_width(root), gdk_window_get_height(root)});
}

std::string SaveScreenArea(const std::string& name,
                           const platform::Rect& area) {
  const char* folder = g_getenv("ZERIKATH_TEST_ARTIFACTS");
  // The environment's folder wins over the one set at build time.
  const std::filesystem::path dir =
      folder ? folder : ZERIKATH_TEST_ARTIFACT_DIR;
  std::filesystem::create_directories(dir);
  const std::string path = (dir / (name + ".png")).string();
  platform::GObjectPtr<GdkPixbuf> picture =
      ScreenArea(area.left, area.top, area.width, area.height);
  if (picture) {
    gdk_pixbuf_save(picture.get(), path.c_str(), "png", nullptr, nullptr);
  }
  return path;
}

}  // namespace test_support
