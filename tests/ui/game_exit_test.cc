// Every way a player ends the game, for real: the desktop's close requests,
// the tray menus on either kind of tray, and the game menu's hidden item.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "game/GameForm.h"
#include "tests/support/status_notifier_watcher.h"
#include "tests/ui/game_play_fixture.h"

// Last: the X headers define macros (None, Bool) that clash with the above.
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

namespace game_test {
namespace {

// Every way out ends the process with status 0 through the normal exit,
// whose handlers run, without a question: the desktop's close request
// (Alt+F4, the task bar's close command), "退出" in the tray menu while the
// window is hidden, on either kind of tray, and the game menu's hidden item.
class GameExitTest : public GameTrayTest {
 protected:
  // What a task bar does to close a window: it asks the window manager.
  void AskWindowManagerToClose() {
    GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(form_->window()));
    Display* display = GDK_WINDOW_XDISPLAY(window);
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = GDK_WINDOW_XID(window);
    event.xclient.message_type =
        XInternAtom(display, "_NET_CLOSE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = CurrentTime;
    // From a pager or task bar.
    event.xclient.data.l[1] = 2;
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
  }

  [[noreturn]] void ExitBy(const std::function<void()>& way) {
    std::atexit([] { std::fputs("exit handlers ran\n", stderr); });
    StartGame();
    way();
    RunUntil([] { return false; }, 60000);
    std::quick_exit(3);
  }
};

TEST_F(GameExitTest, EveryWayOutEndsTheProcessWithStatusZero) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Way {
    const char* what;
    std::function<void()> act;
  };
  const Way ways[] = {
      {"Alt+F4", [] { Xdotool("key alt+F4"); }},
      {"task bar", [this] { AskWindowManagerToClose(); }},
      {"tray menu",
       [this] {
         ClickAt(HideWithF9(), 3);
         ASSERT_TRUE(RunUntil([this] { return form_->PopupMenu2.IsOpen(); }));
         Choose(form_->PopupMenu2, form_->N6);
       }},
      {"StatusNotifier tray menu",
       [this] {
         test_support::StatusNotifierWatcher watcher;
         Xdotool("key F9");
         ASSERT_TRUE(RunUntil([&] { return watcher.Items().size() == 1; }));
         ASSERT_TRUE(watcher.CallItem(watcher.Items()[0], "ContextMenu",
                                      g_variant_new("(ii)", 300, 200)));
         ASSERT_TRUE(RunUntil([this] { return form_->PopupMenu2.IsOpen(); }));
         // The watcher stays until the process ends.
         Choose(form_->PopupMenu2, form_->N6);
         RunUntil([] { return false; }, 60000);
       }},
      {"hidden game menu item", [this] { form_->N5.Click(); }},
  };
  for (const Way& way : ways) {
    EXPECT_EXIT(ExitBy(way.act), testing::ExitedWithCode(0),
                "exit handlers ran")
        << way.what;
  }
}

}  // namespace
}  // namespace game_test
