#ifndef TESTS_SUPPORT_DESKTOP_DESKTOP_H_
#define TESTS_SUPPORT_DESKTOP_DESKTOP_H_

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

// The player's desktop as the end-to-end tests and the bench drive it from
// outside the client: its windows as the window system has them, and real
// input. One build of it speaks X11 (xdotool, the X server's windows),
// another the Wayland lane's sway (its tree, its virtual pointer and
// keyboard); a binary links one. A window is named by a string: an X window
// id, or the id of sway's container, which a window gets anew each time it is
// shown.
//
// The rest of this folder is what both builds share, and what the UI tests
// use on the X server their own windows are on: the screen read back
// (screen_capture.h), X input with its waits (x_input.h, pointer_drag.h,
// pointer_grab_watch.h), the kind of session (session.h) and windows seen as
// they appear (window_watch.h).
namespace desktop {

// Whether the test runs on the desktop this build drives, and only there.
testing::AssertionResult RunsOnTheDesktop();

// Whether a client's windows go where it asks. X11 window managers honour
// the place; a Wayland compositor places every window itself.
extern const bool kClientPlacesWindows;
// Whether the desktop knows of a client's hidden windows. On Wayland a
// hidden window is none of the compositor's business.
extern const bool kSeesHiddenWindows;

// Whether a window that asks to be maximised is (the client lays out an X11
// window itself). sway leaves its floating windows as they are.
extern const bool kMaximisesOnRequest;
// Whether a window the window system drags stays under the pointer as it was
// at the press (X11 window managers), or moves only with the pointer's way
// after the window system took the drag over (sway): the way before that,
// the client's drag threshold and the time its request took, is lost.
extern const bool kDragsFromThePress;

struct Geometry {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool operator==(const Geometry&) const = default;
};

void PrintTo(const Geometry& geometry, std::ostream* os);

// Where the window's content is on the screen, and its size.
Geometry GeometryOf(const std::string& window);

// The windows whose title matches the regular expression `pattern` (letter
// case counts), shown ones only or all that the window system knows of.
std::vector<std::string> Windows(const std::string& pattern, bool visible_only);

// The titles of every window shown, for a test's failure message.
std::vector<std::string> ShownWindowTitles();

bool IsVisible(const std::string& window);

// Gives `window` the keyboard, as a player's click on it would, and waits
// until the window system says it has it.
void Activate(const std::string& window);

// Asks the window system to close `window`, as its close shortcut does.
void CloseAsPlayer(const std::string& window);

// Moves the pointer to (x, y) of the screen; and clicks there, once or
// twice as a double click.
void PointAt(int x, int y);
void ClickOnScreen(int x, int y);
void DoubleClickOnScreen(int x, int y);
// Presses the first button at (x, y) of the screen, and lets it go.
void PressOnScreen(int x, int y);
void ReleaseButton();
// A click at (x, y) of `window`, in the window's own coordinates.
void ClickAt(const std::string& window, int x, int y);

// Presses and releases keys, to whichever window has the keyboard: one key
// by its name ("F5", "Return", "Tab"), or a chord ("ctrl+a").
void PressKeys(const std::string& keys);
// Types `text` character by character.
void TypeText(const std::string& text);

// The desktop's tray, as the player sees and uses it: on X11 the session's
// own tray (tests/support/x-session); on the Wayland lane a StatusNotifier
// host of the test's own, there while this lives.
class Tray {
 public:
  Tray();
  Tray(const Tray&) = delete;
  Tray& operator=(const Tray&) = delete;
  ~Tray();

  // Waits until the tray shows the client's icon `icon` and clicks it;
  // whether it could.
  bool ClickIcon(GdkPixbuf* icon);

 private:
  struct Host;
  std::unique_ptr<Host> host_;
};

}  // namespace desktop

#endif  // TESTS_SUPPORT_DESKTOP_DESKTOP_H_
