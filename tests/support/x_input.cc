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
