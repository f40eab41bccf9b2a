// What the test display shows, read back from the X server or, on the
// Wayland lane, from the compositor: the player's view, whatever drew it.
#ifndef TESTS_SUPPORT_DESKTOP_SCREEN_CAPTURE_H_
#define TESTS_SUPPORT_DESKTOP_SCREEN_CAPTURE_H_

#include <gtk/gtk.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/gobject_ptr.h"
#include "platform/rect.h"
#include "tests/support/desktop/session.h"

namespace desktop {

// The colour on screen at (x, y), as 0xRRGGBB.
std::uint32_t ScreenColorAt(int x, int y);

struct ScreenPoint {
  int x;
  int y;
  bool operator==(const ScreenPoint&) const = default;
};

// Where the screen shows `picture` pixel for pixel (its alpha ignored)
// within `area`: the centre of the first place found, top row first.
std::optional<ScreenPoint> FindPictureOnScreen(GdkPixbuf* picture,
                                               const platform::Rect& area);

// What the screen shows in the given rectangle.
platform::GObjectPtr<GdkPixbuf> ScreenArea(int x, int y, int width, int height);

// Runs the loop until the screen shows `rgb` at (x, y).
bool WaitForScreenColor(int x,
                        int y,
                        std::uint32_t rgb,
                        int timeout_ms = 15000);

// Where `widget` begins on the screen.
std::pair<int, int> ScreenOrigin(GtkWidget* widget);

using ScreenRead = std::function<void(platform::GObjectPtr<GdkPixbuf>)>;

// Reads what the whole screen of a session of `kind` shows, as a player sees
// it, without failing a test: from the X server at once, or from the
// compositor while the main loop runs on (a read there takes a few tenths of
// a second, which the loop's own work, serving the pages, must not wait
// for). Calls `done` with the picture, or with none, and a message on the
// standard error, when the screen cannot be read.
void ReadScreen(Kind kind, ScreenRead done);

// Saves the whole screen as a PNG under the test artifact folder
// ($ZERIKATH_TEST_ARTIFACTS, else test-artifacts in the build tree); returns
// its path.
std::string SaveScreenshot(const std::string& name);
// Saves what the screen shows in `area` the same way.
std::string SaveScreenArea(const std::string& name, const platform::Rect& area);
// Saves `picture` (nothing when it is null) the same way.
std::string SavePicture(const std::string& name, GdkPixbuf* picture);

}  // namespace desktop

#endif  // TESTS_SUPPORT_DESKTOP_SCREEN_CAPTURE_H_
