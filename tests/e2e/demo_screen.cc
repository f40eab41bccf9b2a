#include "tests/e2e/demo_screen.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <cstdint>

#include "platform/gobject_ptr.h"
#include "tests/e2e/client_driver.h"
#include "tests/support/desktop/desktop.h"
#include "tests/support/desktop/screen_capture.h"
#include "tests/support/screen_colours.h"

namespace e2e {

using desktop::ScreenArea;
using test_support::PixelAt;

// The pixels of the screen's rectangle (x, y, width, height) that have the
// orange of the log-in button.
Embers EmberPixels(int x, int y, int width, int height) {
  // The button is about 200 pixels wide, and its label's letters are small:
  // no other orange on the page runs this far unbroken.
  constexpr int kButtonRun = 40;
  Embers embers;
  platform::GObjectPtr<GdkPixbuf> area = ScreenArea(x, y, width, height);
  if (!area) {
    return embers;
  }
  int left = width;
  int right = -1;
  int top = height;
  int bottom = -1;
  for (int row = 0; row < height; ++row) {
    int run = 0;
    for (int column = 0; column < width; ++column) {
      const std::uint32_t rgb = PixelAt(area.get(), column, row);
      const int red = rgb >> 16;
      const int green = (rgb >> 8) & 0xff;
      const int blue = rgb & 0xff;
      if (!(red > 190 && green > 80 && green < 190 && blue < 90)) {
        run = 0;
        continue;
      }
      ++embers.count;
      if (++run == kButtonRun) {
        left = std::min(left, column - run + 1);
        top = std::min(top, row);
        bottom = row;
      }
      if (run >= kButtonRun) {
        right = std::max(right, column);
      }
    }
  }
  if (bottom >= 0) {
    embers.x = x + (left + right) / 2;
    embers.y = y + (top + bottom) / 2;
  }
  return embers;
}

Embers LogInButton(const std::string& launcher) {
  const desktop::Geometry at = desktop::GeometryOf(launcher);
  return EmberPixels(at.x + kPanelLeft, at.y + kPanelTop, kPanelWidth,
                     kPanelHeight);
}

void LogInAs(const std::string& launcher, const std::string& name) {
  // Keys go to the active window: the launcher is made so first. The name
  // field stands 100 pixels above the log-in button's middle.
  desktop::Activate(launcher);
  const Embers button = LogInButton(launcher);
  desktop::ClickOnScreen(button.x, button.y - 100);
  // On to the password by Tab, not by a click: the engine hands keys and
  // clicks to the page in queues of their own, so a click may overtake the
  // last keys typed before it and take them to the other field.
  desktop::TypeText(name);
  desktop::PressKeys("Tab");
  desktop::TypeText("secret");
  desktop::PressKeys("Return");
}

}  // namespace e2e
