#ifndef TESTS_SUPPORT_X_INPUT_H_
#define TESTS_SUPPORT_X_INPUT_H_

#include <gtk/gtk.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/rect.h"

namespace test_support {

// Runs xdotool with `arguments`: real input through the X server, so grabs,
// crossings and shapes act as they do for a player. Fails the test if
// xdotool fails.
void Xdotool(const std::string& arguments);

// Lets every event the X server has queued for us arrive and be handled.
void Settle();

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

// Saves the whole screen as a PNG under the test artifact folder
// ($ZERIKATH_TEST_ARTIFACTS, else the working folder); returns its path.
std::string SaveScreenshot(const std::string& name);

}  // namespace test_support

#endif  // TESTS_SUPPORT_X_INPUT_H_
