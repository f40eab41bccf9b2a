// The desktop on X11: xdotool for windows and input, through the X server as
// a player's devices go.
#include "tests/support/desktop/desktop.h"

#include <gdk/gdkx.h>
#include <glib.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <optional>
#include <sstream>

#include "tests/support/desktop/screen_capture.h"
#include "tests/support/desktop/x_input.h"
#include "tests/support/main_loop.h"

namespace desktop {

namespace {

// Splits what a command printed into its lines. Empty lines are dropped, so a command that printed
// nothing gives an empty list, not a list of one empty entry.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) {
      lines.push_back(line);
    }
  }
  return lines;
}

}  // namespace

testing::AssertionResult RunsOnTheDesktop() {
  // GDK chooses its backend when it runs, so the display's type is what tells; with no display at
  // all the check is false too.
  if (!GDK_IS_X11_DISPLAY(gdk_display_get_default())) {
    return testing::AssertionFailure() << "GDK's display is not X11";
  }
  return testing::AssertionSuccess();
}

const bool kClientPlacesWindows = true;
const bool kSeesHiddenWindows = true;
const bool kMaximisesOnRequest = true;
const bool kDragsFromThePress = true;

Geometry GeometryOf(const std::string& window) {
  Geometry geometry;
  for (const std::string& line :
       Lines(Output("xdotool getwindowgeometry --shell " + window))) {
    // With --shell xdotool prints one pair a line, such as WIDTH=800: the key is what stands
    // before the sign, and atoi reads from the character after it. Lines with other keys, such as
    // WINDOW or SCREEN, change nothing.
    const auto equals = line.find('=');
    const std::string key = line.substr(0, equals);
    const int value = std::atoi(line.c_str() + equals + 1);
    if (key == "X")
      geometry.x = value;
    if (key == "Y")
      geometry.y = value;
    if (key == "WIDTH")
      geometry.width = value;
    if (key == "HEIGHT")
      geometry.height = value;
  }
  return geometry;
}

// xdotool ignores letter case; the match here does not, so the process's
// hidden client-leader window, named after the program in lower case, does
// not count as one of its windows.
std::vector<std::string> Windows(const std::string& pattern,
                                 bool visible_only) {
  std::vector<std::string> windows;
  for (const std::string& window :
       Lines(Output(std::string("xdotool search ") +
                    (visible_only ? "--onlyvisible " : "") + "--name '" +
                    pattern + "'"))) {
    // The title is asked for again, one xdotool run a window, because the search has already let
    // through titles that differ from the pattern in case. Output keeps the newline after the
    // title; in multiline mode ^ and $ match at each line.
    const std::string name = Output("xdotool getwindowname " + window);
    if (g_regex_match_simple(pattern.c_str(), name.c_str(), G_REGEX_MULTILINE,
                             GRegexMatchFlags(0))) {
      windows.push_back(window);
    }
  }
  return windows;
}

std::vector<std::string> ShownWindowTitles() {
  // %@ stands for every window the search found, so a single run prints all the titles. The
  // pattern . needs at least one character, which leaves out windows without a title.
  return Lines(
      Output("xdotool search --onlyvisible --name . getwindowname %@"));
}

bool IsVisible(const std::string& window) {
  // X calls a window viewable when it and all its ancestors are mapped. One that is merely covered
  // by others still counts as visible here.
  return Output("xwininfo -id " + window).find("Map State: IsViewable") !=
         std::string::npos;
}

void Activate(const std::string& window) {
  Xdotool("windowactivate --sync " + window);
}

void CloseAsPlayer(const std::string& window) {
  // The key goes to whichever window has the focus, so --sync must hold it back until the window
  // is active.
  Xdotool("windowactivate --sync " + window + " key alt+F4");
}

void PointAt(int x, int y) {
  Xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y));
}

void ClickOnScreen(int x, int y) {
  Xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y) +
          " click 1");
}

void DoubleClickOnScreen(int x, int y) {
  // The 60 ms between the clicks stay well below the 400 ms GTK allows for a double click by
  // default.
  Xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y) +
          " click --repeat 2 --delay 60 1");
}

void PressOnScreen(int x, int y) {
  // The button stays down after xdotool exits, so PointAt then drags, until ReleaseButton ends it.
  Xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y) +
          " mousedown 1");
}

void ReleaseButton() {
  Xdotool("mouseup 1");
}

void PressKeys(const std::string& keys) {
  Xdotool("key " + keys);
}

void TypeText(const std::string& text) {
  // Xdotool's command line is split by shell rules; quoting keeps text with spaces or quotes one
  // argument.
  g_autofree char* quoted = g_shell_quote(text.c_str());
  Xdotool(std::string("type --delay 0 ") + quoted);
}

struct Tray::Host {};

Tray::Tray() = default;
Tray::~Tray() = default;

// The session's tray sits at the screen's bottom right corner.
bool Tray::ClickIcon(GdkPixbuf* icon) {
  GdkWindow* root = gdk_get_default_root_window();
  const int width = gdk_window_get_width(root);
  const int height = gdk_window_get_height(root);
  std::optional<ScreenPoint> in_tray;
  // The icon may appear late, so the corner is searched again as the main loop runs. On a 1920 x
  // 1080 screen that is the 200 x 60 area from (1720, 1020). If the wait runs out, in_tray is
  // still empty and nothing is clicked.
  test_support::RunUntil([&] {
    in_tray = FindPictureOnScreen(icon, {width - 200, height - 60, 200, 60});
    return in_tray.has_value();
  });
  if (!in_tray) {
    return false;
  }
  ClickOnScreen(in_tray->x, in_tray->y);
  return true;
}

}  // namespace desktop
