// The pictures compiled into the program, read back as the windows load
// them: every one there, at the size its window lays out, with its
// rendition at twice the density for HiDPI screens, and the launcher's
// background cut cleanly enough to shape the window.
#include <gtest/gtest.h>

#include <gdk-pixbuf/gdk-pixbuf.h>

#include "assets/assets.h"
#include "platform/gobject_ptr.h"
#include "platform/sharp_picture.h"

namespace {

using platform::GObjectPtr;

// `picture` carries a rendition of itself at exactly twice its size, with
// the same kind of pixels.
void ExpectTwoTimes(GdkPixbuf* picture, const char* path) {
  GdkPixbuf* two_times = platform::TwoTimesOf(picture);
  ASSERT_TRUE(two_times) << path;
  EXPECT_EQ(gdk_pixbuf_get_width(two_times), 2 * gdk_pixbuf_get_width(picture))
      << path;
  EXPECT_EQ(gdk_pixbuf_get_height(two_times),
            2 * gdk_pixbuf_get_height(picture))
      << path;
  EXPECT_EQ(gdk_pixbuf_get_has_alpha(two_times),
            gdk_pixbuf_get_has_alpha(picture))
      << path;
}

TEST(ArtworkTest, EveryPictureIsCompiledInAtItsSize) {
  const struct {
    const char* path;
    int width;
    int height;
    bool alpha;
    // The application's icons come in sizes of their own instead.
    bool two_times;
  } cases[] = {
      {assets::kLauncherBackground, 1115, 691, true, true},
      {assets::kGameTitleGradient, 70, 30, false, true},
      {assets::kGameLogo, 146, 30, true, true},
      {assets::kGameTrayIcon, 16, 16, false, true},
      {assets::kAppIcon64, 64, 64, true, false},
      {assets::kAppIcon128, 128, 128, true, false},
  };
  for (const auto& c : cases) {
    GObjectPtr<GdkPixbuf> picture = assets::LoadPicture(c.path);
    ASSERT_TRUE(picture) << c.path;
    EXPECT_EQ(gdk_pixbuf_get_width(picture.get()), c.width) << c.path;
    EXPECT_EQ(gdk_pixbuf_get_height(picture.get()), c.height) << c.path;
    EXPECT_EQ(static_cast<bool>(gdk_pixbuf_get_has_alpha(picture.get())),
              c.alpha)
        << c.path;
    if (c.two_times) {
      ExpectTwoTimes(picture.get(), c.path);
    } else {
      EXPECT_FALSE(platform::TwoTimesOf(picture.get())) << c.path;
    }
  }
  const struct {
    assets::SkinPaths skin;
    int size_x;
    int size_y;
  } skins[] = {
      {assets::kLauncherClose, 36, 36},     {assets::kLauncherSite, 130, 60},
      {assets::kLauncherRecharge, 130, 60}, {assets::kLauncherService, 130, 60},
      {assets::kLauncherForum, 130, 60},    {assets::kGameMenu, 30, 30},
      {assets::kGameMinimise, 30, 30},      {assets::kGameMaximise, 30, 30},
      {assets::kGameRestore, 30, 30},       {assets::kGameClose, 30, 30},
  };
  for (const auto& s : skins) {
    for (const char* path : {s.skin.normal, s.skin.over, s.skin.down}) {
      GObjectPtr<GdkPixbuf> picture = assets::LoadPicture(path);
      ASSERT_TRUE(picture) << path;
      EXPECT_EQ(gdk_pixbuf_get_width(picture.get()), s.size_x) << path;
      EXPECT_EQ(gdk_pixbuf_get_height(picture.get()), s.size_y) << path;
      EXPECT_FALSE(gdk_pixbuf_get_has_alpha(picture.get())) << path;
      ExpectTwoTimes(picture.get(), path);
    }
  }
  EXPECT_STREQ(assets::kLauncherClose.normal, assets::kLauncherClose.down);
}

TEST(ArtworkTest, BackgroundIsOpaqueOrTransparentAndCutAtTheBottom) {
  GObjectPtr<GdkPixbuf> background =
      assets::LoadPicture(assets::kLauncherBackground);
  ASSERT_TRUE(background);
  const int width = gdk_pixbuf_get_width(background.get());
  const int height = gdk_pixbuf_get_height(background.get());
  const int stride = gdk_pixbuf_get_rowstride(background.get());
  const guchar* pixels = gdk_pixbuf_read_pixels(background.get());
  int partial = 0;
  int key_coloured = 0;
  int opaque_in_bottom_rows = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const guchar* p = pixels + y * stride + x * 4;
      if (p[3] != 0 && p[3] != 255) {
        ++partial;
      }
      if (p[3] == 255 && p[0] == 0 && p[1] == 0 && p[2] == 255) {
        ++key_coloured;
      }
      if (y >= height - 2 && p[3] != 0) {
        ++opaque_in_bottom_rows;
      }
    }
  }
  EXPECT_EQ(partial, 0);
  EXPECT_EQ(key_coloured, 0);
  EXPECT_EQ(opaque_in_bottom_rows, 0);
  // The corners are see-through and the page's place is covered.
  EXPECT_EQ(pixels[3], 0);
  EXPECT_EQ(pixels[(400) * stride + 700 * 4 + 3], 255);
  EXPECT_EQ(pixels[(70) * stride + 1068 * 4 + 3], 255);
}

// The window's shape is cut in the window's own pixels from the background
// at every density, so its rendition at twice the density has the same
// outline, each pixel doubled: within the shape nothing else shows through,
// and nothing of the rendition is cut away.
TEST(ArtworkTest, BackgroundRenditionKeepsTheOutline) {
  GObjectPtr<GdkPixbuf> background =
      assets::LoadPicture(assets::kLauncherBackground);
  ASSERT_TRUE(background);
  GdkPixbuf* two_times = platform::TwoTimesOf(background.get());
  ASSERT_TRUE(two_times);
  const auto alpha = [](GdkPixbuf* picture, int x, int y) {
    return gdk_pixbuf_read_pixels(
        picture)[y * gdk_pixbuf_get_rowstride(picture) + x * 4 + 3];
  };
  int differing = 0;
  for (int y = 0; y < gdk_pixbuf_get_height(two_times); ++y) {
    for (int x = 0; x < gdk_pixbuf_get_width(two_times); ++x) {
      if (alpha(two_times, x, y) != alpha(background.get(), x / 2, y / 2)) {
        ++differing;
      }
    }
  }
  EXPECT_EQ(differing, 0);
}

}  // namespace
