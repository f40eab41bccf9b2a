// The artwork on a screen of scale 2, read back from the X server: the skin
// buttons show their renditions at twice the density pixel for pixel, not
// their own pixels blown up, at the same place and size in the window's own
// pixels.
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include "assets/assets.h"
#include "controls/MyImage.h"
#include "controls/artwork_skin.h"
#include "platform/form.h"
#include "platform/panel.h"
#include "platform/sharp_picture.h"
#include "tests/support/main_loop.h"
#include "tests/support/screen_capture.h"

namespace {

using test_support::FindPictureOnScreen;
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
          const auto [x, y] = test_support::ScreenOrigin(button->widget());
          around = {x - 2, y - 2, width + 4, height + 4};
          return FindPictureOnScreen(sharp, around).has_value();
        },
        10000))
        << test_support::SaveScreenArea("hidpi-skin-button", around);
  }
}

}  // namespace
