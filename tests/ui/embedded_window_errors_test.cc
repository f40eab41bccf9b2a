// X errors on a window of ours that has gone with the program embedding it.
#include "platform/embedded_window_errors.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>

// Last: Xlib defines macros (None, Bool) that clash with other headers.
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

namespace {

// A realised top-level window of ours, and its X window id.
struct OwnWindow {
  OwnWindow() : widget(gtk_window_new(GTK_WINDOW_TOPLEVEL)) {
    gtk_widget_realize(widget);
    id = GDK_WINDOW_XID(gtk_widget_get_window(widget));
    // Made on the server, where another connection can find it.
    gdk_display_sync(gdk_display_get_default());
  }

  GtkWidget* widget;
  unsigned long id = 0;
};

// Destroys the window `id` from another connection, as the X server does
// when the program that embeds it ends, then makes a request on it from ours
// and waits for the answer.
void VanishThenUse(const OwnWindow& window) {
  Display* other = XOpenDisplay(nullptr);
  ASSERT_TRUE(other);
  XDestroyWindow(other, window.id);
  XSync(other, False);
  XCloseDisplay(other);
  gtk_window_set_title(GTK_WINDOW(window.widget), "gone");
  XSync(GDK_DISPLAY_XDISPLAY(gdk_display_get_default()), False);
}

// In a child process, which the toolkit's handler would end: it lives on
// past the error, and says nothing of it.
TEST(EmbeddedWindowErrorsTest, ErrorsOnAnEmbeddedWindowThatWentArePassedOver) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const OwnWindow embedded;
        platform::IgnoreErrorsOnEmbeddedWindow(gdk_display_get_default(),
                                               embedded.id);
        VanishThenUse(embedded);
        std::_Exit(0);
      },
      testing::ExitedWithCode(0), testing::Not(testing::HasSubstr("Bad")));
}

// Errors on any other window still end the process, as the toolkit wants.
TEST(EmbeddedWindowErrorsTest, ErrorsOnOtherWindowsStillEndTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const OwnWindow embedded;
        platform::IgnoreErrorsOnEmbeddedWindow(gdk_display_get_default(),
                                               embedded.id);
        const OwnWindow other;
        VanishThenUse(other);
        std::_Exit(3);
      },
      testing::ExitedWithCode(1), "BadWindow");
}

}  // namespace
