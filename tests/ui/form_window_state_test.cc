// What a form hears of its window's state from the window manager (openbox
// on the test's X screen): shown, hidden and minimised, its full screen, and
// its maximised state, which the full screen keeps to itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/form.h"
#include "tests/support/main_loop.h"

// After the test framework: X11's headers define names it uses.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

namespace {

using test_support::RunUntil;

// Notes what it hears, in order.
class WatchedForm : public platform::Form {
 public:
  std::vector<std::string> heard;

 protected:
  void FormShownChange(bool shown) override {
    heard.push_back(shown ? "shown" : "gone");
  }
  void FormFullScreenChange(bool full_screen) override {
    heard.push_back(full_screen ? "full screen" : "own place");
  }
  void FormMaximizedChange(bool maximized) override {
    heard.push_back(maximized ? "maximised" : "not maximised");
  }
};

class FormWindowStateTest : public testing::Test {
 protected:
  FormWindowStateTest() { form_.SetBounds(100, 100, 400, 300); }

  // Waits until the form has heard `expected`, no more and no less: what it
  // heard before is forgotten.
  testing::AssertionResult Heard(const std::vector<std::string>& expected) {
    const bool held = RunUntil([&] { return form_.heard == expected; });
    testing::AssertionResult result =
        held ? testing::AssertionSuccess() : testing::AssertionFailure();
    result << "heard " << testing::PrintToString(form_.heard);
    form_.heard.clear();
    return result;
  }

  bool CoversTheScreen() const {
    GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(form_.window()));
    return window && gdk_window_is_viewable(window) &&
           gdk_window_get_width(window) ==
               gdk_window_get_width(gdk_get_default_root_window());
  }

  GdkWindowState State() const {
    return gdk_window_get_state(
        gtk_widget_get_window(GTK_WIDGET(form_.window())));
  }

  // Sets the window's state as a window manager does, to `states`
  // (_NET_WM_STATE_ atoms by the rest of their names).
  void SetWindowManagerState(const std::vector<const char*>& states) {
    GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(form_.window()));
    GdkDisplay* display = gdk_window_get_display(window);
    std::vector<Atom> atoms;
    for (const char* state : states) {
      atoms.push_back(gdk_x11_get_xatom_by_name_for_display(
          display, (std::string("_NET_WM_STATE_") + state).c_str()));
    }
    XChangeProperty(
        GDK_DISPLAY_XDISPLAY(display), GDK_WINDOW_XID(window),
        gdk_x11_get_xatom_by_name_for_display(display, "_NET_WM_STATE"),
        XA_ATOM, 32, PropModeReplace,
        reinterpret_cast<const unsigned char*>(atoms.data()),
        static_cast<int>(atoms.size()));
  }

  // Sets the window's state to `states` until GDK's reading of it passes
  // `holds`. Openbox writes the state too as it goes on handling the
  // window, and a write of its own may land after the test's: the test then
  // writes its own again.
  bool SetWindowManagerStateUntil(const std::vector<const char*>& states,
                                  bool (*holds)(GdkWindowState)) {
    SetWindowManagerState(states);
    return RunUntil([&] {
      if (holds(State())) {
        return true;
      }
      SetWindowManagerState(states);
      return false;
    });
  }

  WatchedForm form_;
};

TEST_F(FormWindowStateTest, HearsWhenItShowsAndWhenItGoes) {
  form_.Show();
  EXPECT_TRUE(Heard({"shown"}));
  form_.Hide();
  EXPECT_TRUE(Heard({"gone"}));
  form_.Show();
  EXPECT_TRUE(Heard({"shown"}));
  form_.Minimize();
  EXPECT_TRUE(Heard({"gone"}));
  form_.BringToFront("");
  EXPECT_TRUE(Heard({"shown"}));
}

// Hidden and shown again, the window keeps its full screen, and nothing is
// said of the window manager's forgetting it while hidden. A window manager
// that calls the window maximised while it covers the monitor is not taken
// at its word.
TEST_F(FormWindowStateTest, FullScreenKeepsTheOtherStatesToItself) {
  form_.Show();
  ASSERT_TRUE(Heard({"shown"}));
  form_.AskFullScreen(true);
  ASSERT_TRUE(Heard({"full screen"}));
  ASSERT_TRUE(RunUntil([this] { return CoversTheScreen(); }));

  form_.Hide();
  EXPECT_TRUE(Heard({"gone"}));
  // The window manager forgets it (EWMH has it so for a hidden window).
  EXPECT_TRUE(
      RunUntil([this] { return !(State() & GDK_WINDOW_STATE_FULLSCREEN); }));
  form_.Show();
  EXPECT_TRUE(Heard({"shown"}));
  // The window still has the monitor's size from before it was hidden, so
  // covering the screen alone does not say that the window manager has
  // taken the full screen back; until it has, it may yet write its own
  // state over the one set below.
  EXPECT_TRUE(RunUntil([this] {
    return CoversTheScreen() && (State() & GDK_WINDOW_STATE_FULLSCREEN);
  }));

  ASSERT_TRUE(SetWindowManagerStateUntil(
      {"FULLSCREEN", "MAXIMIZED_VERT", "MAXIMIZED_HORZ"},
      [](GdkWindowState state) {
        return (state & GDK_WINDOW_STATE_MAXIMIZED) != 0;
      }));
  ASSERT_TRUE(SetWindowManagerStateUntil({}, [](GdkWindowState state) {
    return (state & GDK_WINDOW_STATE_FULLSCREEN) == 0;
  }));
  // Said after the maximise: once it is heard, the maximise was, or was
  // kept back.
  EXPECT_TRUE(Heard({"own place"}));
}

}  // namespace
