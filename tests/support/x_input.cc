#include "tests/support/x_input.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/gobject_ptr.h"
#include "tests/support/main_loop.h"

namespace test_support {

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
  gdk_display_sync(gdk_display_get_default());
  RunFor(100);
}

std::uint32_t ScreenColorAt(int x, int y) {
  GdkWindow* root = gdk_get_default_root_window();
  platform::GObjectPtr<GdkPixbuf> pixel(
      gdk_pixbuf_get_from_window(root, x, y, 1, 1));
  if (!pixel) {
    return 0xffffffff;
  }
  const guchar* p = gdk_pixbuf_read_pixels(pixel.get());
  return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
}

std::optional<ScreenPoint> FindPictureOnScreen(GdkPixbuf* picture,
                                               const platform::Rect& area) {
  GdkWindow* root = gdk_get_default_root_window();
  platform::GObjectPtr<GdkPixbuf> screen(gdk_pixbuf_get_from_window(
      root, area.left, area.top, area.width, area.height));
  if (!screen) {
    return std::nullopt;
  }
  const auto pixel = [](GdkPixbuf* pixbuf, int x, int y) {
    const guchar* p = gdk_pixbuf_read_pixels(pixbuf) +
                      y * gdk_pixbuf_get_rowstride(pixbuf) +
                      x * gdk_pixbuf_get_n_channels(pixbuf);
    return (p[0] << 16) | (p[1] << 8) | p[2];
  };
  const int width = gdk_pixbuf_get_width(picture);
  const int height = gdk_pixbuf_get_height(picture);
  for (int top = 0; top + height <= gdk_pixbuf_get_height(screen.get());
       ++top) {
    for (int left = 0; left + width <= gdk_pixbuf_get_width(screen.get());
         ++left) {
      bool same = true;
      for (int y = 0; same && y < height; ++y) {
        for (int x = 0; same && x < width; ++x) {
          same = pixel(screen.get(), left + x, top + y) == pixel(picture, x, y);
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

std::string SaveScreenshot(const std::string& name) {
  const char* folder = g_getenv("ZERIKATH_TEST_ARTIFACTS");
  const std::filesystem::path dir = folder ? folder : ".";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / (name + ".png")).string();
  GdkWindow* root = gdk_get_default_root_window();
  platform::GObjectPtr<GdkPixbuf> screen(gdk_pixbuf_get_from_window(
      root, 0, 0, gdk_window_get_width(root), gdk_window_get_height(root)));
  if (screen) {
    gdk_pixbuf_save(screen.get(), path.c_str(), "png", nullptr, nullptr);
  }
  return path;
}

}  // namespace test_support
