/*
 * Builds the picture a window should show at scale 2 and compares captures with it. Expect and
 * ExpectPicture copy device pixels into one RGBA picture, whose alpha is no opacity but a mark for
 * the pixels to check; Ignore clears marks again. ShowsScene captures the area that holds the
 * expectations and runs Compare over it until every marked pixel agrees or time runs out. Areas
 * are in logical pixels and are multiplied by kScale where pixels are touched.
 */
#include "tests/support/hidpi_scene.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/sharp_picture.h"
#include "tests/support/desktop/screen_capture.h"
#include "tests/support/eventually.h"
#include "tests/support/screen_colours.h"

namespace test_support {

namespace {

constexpr guchar kExpected = 255;
// What a capture too small for the scene shows beyond its edge.
constexpr std::uint32_t kNothing = 0xffffffff;

// Rows may be padded, so the row step comes from the rowstride, not from the width. An RGB picture
// 3 pixels wide has 9 bytes of colour a row, padded to 12: pixel (1, 2) starts at 2 * 12 + 1 * 3 =
// 27. The caller keeps x and y inside the picture.
guchar* PixelOf(GdkPixbuf* picture, int x, int y) {
  return gdk_pixbuf_get_pixels(picture) +
         y * gdk_pixbuf_get_rowstride(picture) +
         x * gdk_pixbuf_get_n_channels(picture);
}

}  // namespace

platform::Rect RectInWindow(GtkWidget* widget) {
  int x = 0;
  int y = 0;
  gtk_widget_translate_coordinates(widget, gtk_widget_get_toplevel(widget), 0,
                                   0, &x, &y);
  return {x, y, gtk_widget_get_allocated_width(widget),
          gtk_widget_get_allocated_height(widget)};
}

void PrintTo(const SceneMatch& match, std::ostream* os) {
  *os << match.differing << " of " << match.compared << " device pixels differ";
  if (match.differing > 0) {
    *os << ", the first at (" << match.x << ", " << match.y << "): expected "
        << ColourName(match.expected) << ", shown "
        << (match.shown == kNothing ? "nothing" : ColourName(match.shown));
  }
}

HidpiScene::HidpiScene(GtkWidget* window)
    : expected_(
          gdk_pixbuf_new(GDK_COLORSPACE_RGB,
                         TRUE,
                         8,
                         kScale * gtk_widget_get_allocated_width(window),
                         kScale * gtk_widget_get_allocated_height(window))) {
  // A new pixbuf's memory is not cleared. Filling it with 0 sets every mark to "not expected".
  gdk_pixbuf_fill(expected_.get(), 0);
}

void HidpiScene::ExpectPicture(GtkWidget* widget, GdkPixbuf* picture) {
  GdkPixbuf* two_times = platform::TwoTimesOf(picture);
  // A failed assertion leaves only this method: the test is marked as failed, and the caller goes
  // on with a scene that lacks this picture.
  ASSERT_TRUE(two_times) << "the picture has no rendition at twice the density";
  const platform::Rect place = RectInWindow(widget);
  Expect({place.left, place.top, gdk_pixbuf_get_width(picture),
          gdk_pixbuf_get_height(picture)},
         two_times);
}

void HidpiScene::Expect(const platform::Rect& area, GdkPixbuf* device_pixels) {
  // The copy below reads a source pixel for every device pixel of the area, so a smaller picture
  // would be read past its end.
  ASSERT_EQ(gdk_pixbuf_get_width(device_pixels), kScale * area.width);
  ASSERT_EQ(gdk_pixbuf_get_height(device_pixels), kScale * area.height);
  const bool has_alpha = gdk_pixbuf_get_has_alpha(device_pixels);
  GdkPixbuf* scene = expected_.get();
  const platform::Rect visible =
      platform::VisiblePart(area, gdk_pixbuf_get_width(scene) / kScale,
                            gdk_pixbuf_get_height(scene) / kScale);
  // Width 0 stands for no expectation so far. After that the area grows to hold both: 64 x 64 at
  // (16, 16) joined with 20 x 20 at (100, 10) gives 104 x 70 at (16, 10). The right and bottom
  // edges are worked out first, because they need the old left and top.
  if (expected_area_.width == 0) {
    expected_area_ = visible;
  } else if (visible.width > 0 && visible.height > 0) {
    const int right = std::max(expected_area_.left + expected_area_.width,
                               visible.left + visible.width);
    const int bottom = std::max(expected_area_.top + expected_area_.height,
                                visible.top + visible.height);
    expected_area_.left = std::min(expected_area_.left, visible.left);
    expected_area_.top = std::min(expected_area_.top, visible.top);
    expected_area_.width = right - expected_area_.left;
    expected_area_.height = bottom - expected_area_.top;
  }
  for (int y = 0; y < kScale * area.height; ++y) {
    const int scene_y = kScale * area.top + y;
    if (scene_y < 0 || scene_y >= gdk_pixbuf_get_height(scene)) {
      continue;
    }
    for (int x = 0; x < kScale * area.width; ++x) {
      const int scene_x = kScale * area.left + x;
      if (scene_x < 0 || scene_x >= gdk_pixbuf_get_width(scene)) {
        continue;
      }
      const guchar* source = PixelOf(device_pixels, x, y);
      guchar* target = PixelOf(scene, scene_x, scene_y);
      // A later picture replaces what an earlier one expected here. Where it is not fully opaque
      // the mark is cleared as well, since the colour on screen would be a blend with whatever
      // lies beneath.
      const bool opaque = !has_alpha || source[3] == 255;
      target[0] = source[0];
      target[1] = source[1];
      target[2] = source[2];
      target[3] = opaque ? kExpected : 0;
    }
  }
}

// Clears marks only; expected_area() keeps its size. It must follow the calls whose pixels it
// takes out, as a later Expect over the same place would mark them again.
void HidpiScene::Ignore(GtkWidget* widget) {
  const platform::Rect place = RectInWindow(widget);
  GdkPixbuf* scene = expected_.get();
  const int left = std::max(0, kScale * place.left);
  const int top = std::max(0, kScale * place.top);
  const int right = std::min(gdk_pixbuf_get_width(scene),
                             kScale * (place.left + place.width));
  const int bottom = std::min(gdk_pixbuf_get_height(scene),
                              kScale * (place.top + place.height));
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      PixelOf(scene, x, y)[3] = 0;
    }
  }
}

SceneMatch HidpiScene::Compare(const GdkPixbuf* shown,
                               const platform::Rect& area) const {
  // With no capture the shown size is 0 x 0, so every expected pixel counts as differing.
  GdkPixbuf* scene = expected_.get();
  const int shown_width = shown ? gdk_pixbuf_get_width(shown) : 0;
  const int shown_height = shown ? gdk_pixbuf_get_height(shown) : 0;
  const platform::Rect part =
      platform::VisiblePart(area, gdk_pixbuf_get_width(scene) / kScale,
                            gdk_pixbuf_get_height(scene) / kScale);
  SceneMatch match;
  for (int y = kScale * part.top; y < kScale * (part.top + part.height); ++y) {
    for (int x = kScale * part.left; x < kScale * (part.left + part.width);
         ++x) {
      if (PixelOf(scene, x, y)[3] != kExpected) {
        continue;
      }
      ++match.compared;
      // The scene starts at the window's corner, the capture at the area's: with area.left at 50,
      // scene column 104 is capture column 4.
      const int shown_x = x - kScale * area.left;
      const int shown_y = y - kScale * area.top;
      const std::uint32_t expected = PixelAt(scene, x, y);
      const std::uint32_t seen = shown_x < shown_width && shown_y < shown_height
                                     ? PixelAt(shown, shown_x, shown_y)
                                     : kNothing;
      // The count goes up for each differing pixel, but is 0 before the increment only once, so
      // the place and colours kept are those of the first.
      if (seen != expected && match.differing++ == 0) {
        match.x = x;
        match.y = y;
        match.expected = expected;
        match.shown = seen;
      }
    }
  }
  return match;
}

testing::AssertionResult ShowsScene(
    const HidpiScene& scene,
    const std::function<platform::GObjectPtr<GdkPixbuf>(const platform::Rect&)>&
        capture,
    const std::string& name) {
  const platform::Rect area = scene.expected_area();
  // Kept outside the reader, so that the picture saved on failure is the very capture that was
  // compared last.
  platform::GObjectPtr<GdkPixbuf> last;
  // At least one pixel must have been compared; otherwise a scene that expects nothing would pass
  // at once.
  testing::AssertionResult shown = Eventually(
      [&] {
        last = capture(area);
        return scene.Compare(last.get(), area);
      },
      testing::AllOf(testing::Field(&SceneMatch::compared, testing::Gt(0)),
                     testing::Field(&SceneMatch::differing, 0)));
  if (!shown) {
    shown << "; the window showed " << desktop::SavePicture(name, last.get())
          << ", the scene expects "
          << desktop::SavePicture(name + "-expected", scene.pixels());
  }
  return shown;
}

platform::GObjectPtr<GdkPixbuf> Checkerboard(int width, int height) {
  platform::GObjectPtr<GdkPixbuf> board(
      gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, width, height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      guchar* pixel = PixelOf(board.get(), x, y);
      // (0, 0) gives 0, black; (1, 0) and (0, 1) give 255, white. Neighbours in a row or column
      // always differ, so a pattern drawn at half the density and doubled into 2 x 2 blocks agrees
      // in only half its pixels.
      const guchar value = (x + y) % 2 == 0 ? 0 : 255;
      pixel[0] = pixel[1] = pixel[2] = value;
    }
  }
  return board;
}

}  // namespace test_support
