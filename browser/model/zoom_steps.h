#ifndef BROWSER_MODEL_ZOOM_STEPS_H_
#define BROWSER_MODEL_ZOOM_STEPS_H_

namespace browser {

// What a player's zoom key or wheel asks of the page.
enum class ZoomChange { kNone, kIn, kOut, kReset };

// Ctrl+plus, Ctrl+= and the keypad's plus zoom in; Ctrl+minus and the
// keypad's minus zoom out; Ctrl+0 and the keypad's 0 reset, as in a browser.
// Shift may be held (plus is Shift+= on many layouts); with Alt the key is
// another short-cut, and without Ctrl it is typing. `keysym` is the X keysym
// value GDK reports.
ZoomChange ZoomChangeForKey(unsigned keysym, bool control, bool alt);

// The zoom steps of a browser, from 50 % to 300 %; 1.0 is 100 %.
double ZoomLevelAfter(double level, ZoomChange change);

// Ctrl and the wheel: a notch up zooms in and a notch down zooms out. A
// touchpad scrolls in small amounts; they add up to a notch before a step is
// taken, so that a swipe does not run through every step at once.
class WheelZoom {
 public:
  // A wheel's notch, or a touchpad's part of one (`delta_y` as GDK's smooth
  // scrolling reports it: negative upwards, one a notch).
  ZoomChange OnScroll(double delta_y);

 private:
  double pending_ = 0;
};

}  // namespace browser

#endif  // BROWSER_MODEL_ZOOM_STEPS_H_
