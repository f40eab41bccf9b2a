// The artwork and pages on a screen of scale 2, read back from the X server:
// pictures show their renditions at twice the density pixel for pixel, not
// their own pixels blown up, at the same place and size in the window's own
// pixels, and pages draw at their device-pixel ratio of 2.
#include <gtest/gtest.h>

#include <glib/gstdio.h>
#include <gtk/gtk.h>

#include <cstdint>
#include <string>

#include "assets/assets.h"
#include "controls/MyImage.h"
#include "controls/artwork_skin.h"
#include "platform/form.h"
#include "platform/panel.h"
#include "platform/sharp_picture.h"
#include "tests/support/desktop/screen_capture.h"
#include "tests/support/eventually.h"
#include "tests/support/hidpi_windows.h"
#include "tests/support/main_loop.h"
#include "tests/support/page_probe.h"
#include "tests/support/page_server.h"
#include "tests/support/private_display.h"
#include "tests/support/screen_colours.h"

namespace {

using desktop::FindPictureOnScreen;
using test_support::Eventually;
using test_support::RunUntil;

// The toolkit reads the scale once, when the test's main opens the display.
const bool kAtScaleTwo = g_setenv("GDK_SCALE", "2", TRUE);

TEST(HiDpiArtworkTest, SkinButtonsShowTheirSharpRenditions) {
  ASSERT_TRUE(kAtScaleTwo);
  platform::Form form;
  form.SetBounds(60, 60, 400, 160);
  platform::Panel link_panel(form);
  link_panel.SetBounds(20, 20, 130, 60);
  TGraphicControl1 link(link_panel);
  link.SetBounds(0, 0, 130, 60);
  controls::LoadSkin(link, assets::kLauncherSite);
  platform::Panel caption_panel(form);
  caption_panel.SetBounds(200, 20, 30, 30);
  TGraphicControl1 caption(caption_panel);
  caption.SetBounds(0, 0, 30, 30);
  controls::LoadSkin(caption, assets::kGameMaximise);
  form.Show();
  ASSERT_TRUE(RunUntil(
      [&] { return gtk_widget_get_mapped(GTK_WIDGET(form.window())); }, 10000));
  ASSERT_EQ(gtk_widget_get_scale_factor(GTK_WIDGET(form.window())), 2);

  for (TGraphicControl1* button : {&link, &caption}) {
    GdkPixbuf* sharp = platform::TwoTimesOf(button->SkinNormal());
    ASSERT_TRUE(sharp);
    const int width = gdk_pixbuf_get_width(button->SkinNormal());
    const int height = gdk_pixbuf_get_height(button->SkinNormal());
    // In the window's own pixels, read again each time: the window manager
    // may still move the window. The screen is read at twice that.
    platform::Rect around;
    EXPECT_TRUE(RunUntil(
        [&] {
          const auto [x, y] = desktop::ScreenOrigin(button->widget());
          around = {x - 2, y - 2, width + 4, height + 4};
          return FindPictureOnScreen(sharp, around).has_value();
        },
        10000))
        << desktop::SaveScreenArea("hidpi-skin-button", around);
  }
}

// What the screen shows of `area` of `form`, in device pixels.
platform::GObjectPtr<GdkPixbuf> Capture(platform::Form& form,
                                        const platform::Rect& area) {
  int x = 0;
  int y = 0;
  gdk_window_get_origin(gtk_widget_get_window(GTK_WIDGET(form.window())), &x,
                        &y);
  return desktop::ScreenArea(x + area.left, y + area.top, area.width,
                             area.height);
}

// Both windows on a screen of scale 2 that gives them the room in its own
// pixels that the usual screen gives them, with no window manager and no
// compositor: the launcher's shape cuts the X window itself.
class HiDpiWindowsTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(kAtScaleTwo); }

  // Waits until `form` is on screen at scale 2.
  static testing::AssertionResult WaitForScaleTwo(platform::Form& form) {
    GtkWidget* window = GTK_WIDGET(form.window());
    return Eventually(
        [&] {
          return gtk_widget_get_mapped(window)
                     ? gtk_widget_get_scale_factor(window)
                     : 0;
        },
        2);
  }

  test_support::PrivateDisplay display_{3840, 2160};
};

// Its edge too: the window's shape, cut in the window's own pixels, is the
// rendition's outline, so every device pixel within shows the rendition.
TEST_F(HiDpiWindowsTest, LauncherShowsItsArtworkSharp) {
  const auto form = test_support::ShowLauncher();
  ASSERT_TRUE(WaitForScaleTwo(*form));
  test_support::ExpectSharpLauncher(*form, Capture, "hidpi-launcher");
}

TEST_F(HiDpiWindowsTest, GameWindowShowsItsFrameAndPageSharp) {
  test_support::PageServer server;
  const auto form = test_support::ShowGameWindow(server);
  ASSERT_TRUE(WaitForScaleTwo(*form));
  test_support::ExpectSharpGameWindow(*form, Capture, "hidpi-game");
}

// A screenshot of the game is in device pixels: the page's pattern of one
// square a device pixel shows in it square for square, and the picture is
// twice the view's size (1532 x 830 on this screen: 3064 x 1660).
TEST_F(HiDpiWindowsTest, GameScreenshotIsInDevicePixels) {
  test_support::PageServer server;
  const auto form = test_support::ShowGameWindow(server);
  ASSERT_TRUE(WaitForScaleTwo(*form));
  GtkWidget* view = form->WebBrowser1.widget();
  ASSERT_TRUE(
      test_support::WaitForPageValue(view, "document.title", "drawn at 2"));
  form->N10.Click();
  const std::string folder =
      std::string(g_get_home_dir()) + "/Pictures/Zerikath";
  std::string file;
  ASSERT_TRUE(RunUntil([&] {
    g_autoptr(GDir) pictures = g_dir_open(folder.c_str(), 0, nullptr);
    const char* name = pictures ? g_dir_read_name(pictures) : nullptr;
    file = name ? folder + "/" + name : "";
    return !file.empty();
  }));
  platform::GObjectPtr<GdkPixbuf> picture(
      gdk_pixbuf_new_from_file(file.c_str(), nullptr));
  ASSERT_TRUE(picture);
  GtkAllocation allocation;
  gtk_widget_get_allocation(view, &allocation);
  EXPECT_EQ(gdk_pixbuf_get_width(picture.get()), 2 * allocation.width)
      << allocation.width;
  EXPECT_EQ(gdk_pixbuf_get_height(picture.get()), 2 * allocation.height)
      << allocation.height;
  // The pattern's canvas, 64 CSS pixels square at (16, 16).
  int unlike = 0;
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 128; ++x) {
      const std::uint32_t expected = (x + y) % 2 ? 0xffffff : 0x000000;
      unlike +=
          test_support::PixelAt(picture.get(), 32 + x, 32 + y) != expected;
    }
  }
  EXPECT_EQ(unlike, 0) << desktop::SavePicture("hidpi-screenshot",
                                               picture.get());
  g_remove(file.c_str());
}

}  // namespace
