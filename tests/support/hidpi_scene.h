// What a window on a screen of scale 2 should show, device pixel by device
// pixel, and how a capture of it compares: the same for the X11 tests and the
// Wayland lane, which read the screen each in its own way.
#ifndef TESTS_SUPPORT_HIDPI_SCENE_H_
#define TESTS_SUPPORT_HIDPI_SCENE_H_

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "platform/gobject_ptr.h"
#include "platform/rect.h"

namespace test_support {

// The place and size of `widget` within its top-level window, in the window's
// own (logical) pixels.
platform::Rect RectInWindow(GtkWidget* widget);

// How a capture of a window compares with a scene.
struct SceneMatch {
  // The device pixels the scene expects something of, and how many of them
  // show something else.
  int compared = 0;
  int differing = 0;
  // The first differing pixel, top row first, in the window's device pixels:
  // what the scene expects there and what the capture shows.
  int x = 0;
  int y = 0;
  std::uint32_t expected = 0;
  std::uint32_t shown = 0;
};

void PrintTo(const SceneMatch& match, std::ostream* os);

class HidpiScene {
 public:
  static constexpr int kScale = 2;

  // A scene of `window`'s size that expects nothing anywhere yet.
  explicit HidpiScene(GtkWidget* window);

  // `widget` shows the rendition at twice the density that `picture` carries
  // (it must carry one), at its own size, from the widget's top left corner.
  // Where the rendition is not fully opaque nothing is expected.
  void ExpectPicture(GtkWidget* widget, GdkPixbuf* picture);
  // The window shows `device_pixels`, a picture of `area`'s size in device
  // pixels, at `area` (in the window's own pixels), under the same rule.
  void Expect(const platform::Rect& area, GdkPixbuf* device_pixels);
  // Nothing is expected where `widget` is: what it shows is not the test's.
  void Ignore(GtkWidget* widget);

  // The smallest part of the window, in its own pixels, that holds all the
  // scene expects.
  const platform::Rect& expected_area() const { return expected_area_; }

  // `shown` is a capture of `area` of the window, in device pixels.
  SceneMatch Compare(const GdkPixbuf* shown, const platform::Rect& area) const;

  // The scene as a picture; alpha 0 where nothing is expected.
  GdkPixbuf* pixels() const { return expected_.get(); }

 private:
  // Red, green, blue and a mark (255: expected, 0: not) for every device
  // pixel of the window.
  platform::GObjectPtr<GdkPixbuf> expected_;
  platform::Rect expected_area_;
};

// Waits until the window shows `scene`, as `capture(area)` reads the part
// of the window the scene expects something of (in device pixels); when it
// never does, saves the last capture and the scene as test artifacts
// (`name`, `name`-expected). Reading no more than that part keeps each look
// short, so that the loop runs often enough for the window to draw.
testing::AssertionResult ShowsScene(
    const HidpiScene& scene,
    const std::function<platform::GObjectPtr<GdkPixbuf>(const platform::Rect&)>&
        capture,
    const std::string& name);

// A picture of `width` x `height` pixels, black and white alternately in
// both directions, black at the top left: what a page that draws one pattern
// pixel a device pixel shows.
platform::GObjectPtr<GdkPixbuf> Checkerboard(int width, int height);

}  // namespace test_support

#endif  // TESTS_SUPPORT_HIDPI_SCENE_H_
