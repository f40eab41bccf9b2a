// Pop-up menus on a real X screen: where they open, what they show, and what
// choosing an item does.
#include "platform/popup_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/form.h"
#include "platform/push_button.h"
#include "tests/support/desktop/screen_capture.h"
#include "tests/support/desktop/x_input.h"
#include "tests/support/main_loop.h"

namespace {

using desktop::ScreenOrigin;
using test_support::RunUntil;

// Fixture with a form, an anchor button on it and a three-item menu. The constructor puts the
// anchor on screen, tests open the menu against it through OpenAtAnchor, and the destructor closes
// the menu again.
class PopupMenuTest : public testing::Test {
 protected:
  PopupMenuTest() : anchor_(form_, "anchor") {
    form_.SetBounds(400, 300, 600, 400);
    anchor_.SetBounds(300, 40, 80, 30);
    form_.Show();
    EXPECT_TRUE(RunUntil([this] {
      GdkWindow* window = gtk_widget_get_window(anchor_.widget());
      return window && gdk_window_is_viewable(window);
    }));
    desktop::Settle();
  }

  // This body runs before any member is destroyed, so the wait can still query menu_ while the
  // main loop handles the closing.
  ~PopupMenuTest() override {
    menu_.Close();
    RunUntil([this] { return !menu_.IsOpen(); });
  }

  GtkWidget* MenuWindow() const {
    return gtk_widget_get_toplevel(GTK_WIDGET(menu_.menu()));
  }

  // Returns true only once the menu reports itself open and its toplevel's window is viewable, so
  // callers can read positions and mapped state afterwards; false means the wait ran out.
  bool OpenAtAnchor() {
    menu_.PopupAt(anchor_.widget(), -150, 20);
    return RunUntil([this] {
      GdkWindow* window = gtk_widget_get_window(MenuWindow());
      return menu_.IsOpen() && window && gdk_window_is_viewable(window);
    });
  }

  // Declaration order matters: anchor_ is built on form_ and the items on menu_. Destruction runs
  // in reverse, so the items go before their menu.
  platform::Form form_;
  platform::PushButton anchor_;
  platform::PopupMenu menu_;
  platform::MenuItem reload_{menu_, "刷新", "F5"};
  platform::MenuItem hide_{menu_, "隐藏/显示", "F9"};
  platform::MenuItem reset_{menu_, "重置窗口"};
};

TEST_F(PopupMenuTest, OpensAtItsOffsetFromTheAnchor) {
  ASSERT_TRUE(OpenAtAnchor());
  const auto [anchor_x, anchor_y] = ScreenOrigin(anchor_.widget());
  // With the anchor's origin at (700, 340), for example, the menu has to reach (550, 360).
  EXPECT_TRUE(RunUntil([&] {
    return ScreenOrigin(MenuWindow()) ==
           std::make_pair(anchor_x - 150, anchor_y + 20);
  })) << ScreenOrigin(MenuWindow()).first
      << "," << ScreenOrigin(MenuWindow()).second;
}

TEST_F(PopupMenuTest, ShowsShortCutsAndOnlyVisibleItems) {
  reset_.SetVisible(false);
  ASSERT_TRUE(OpenAtAnchor());
  struct Expected {
    platform::MenuItem* item;
    guint key;
    bool mapped;
  };
  // reset_ was given no shortcut, so its key reads 0, and being hidden it stays unmapped while the
  // menu is open.
  for (const Expected& expected :
       {Expected{&reload_, GDK_KEY_F5, true},
        Expected{&hide_, GDK_KEY_F9, true}, Expected{&reset_, 0, false}}) {
    guint key = 0;
    GdkModifierType modifiers;
    gtk_accel_label_get_accel(
        GTK_ACCEL_LABEL(gtk_bin_get_child(GTK_BIN(expected.item->widget()))),
        &key, &modifiers);
    EXPECT_EQ(key, expected.key) << expected.item->Caption();
    EXPECT_EQ(gtk_widget_get_mapped(expected.item->widget()), expected.mapped)
        << expected.item->Caption();
  }
}

TEST_F(PopupMenuTest, ChoosingAnItemRunsItsActionOnce) {
  int reloads = 0;
  reload_.OnClick = [&] { ++reloads; };
  ASSERT_TRUE(OpenAtAnchor());
  const auto [x, y] = ScreenOrigin(reload_.widget());
  desktop::Xdotool("mousemove " + std::to_string(x + 10) + " " +
                   std::to_string(y + 5) + " click 1");
  // The count only grows, so a second run before the menu closes makes this condition unreachable.
  EXPECT_TRUE(RunUntil([&] { return reloads == 1 && !menu_.IsOpen(); }));
}

TEST_F(PopupMenuTest, ReportsChangesOfCaptionAndVisibility) {
  int changes = 0;
  menu_.OnChange = [&] { ++changes; };
  hide_.SetCaption("隱藏/顯示");
  reset_.SetVisible(false);
  // One notification per setter, checked without running the main loop and with the menu never
  // opened.
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(hide_.Caption(), "隱藏/顯示");
  EXPECT_FALSE(reset_.Visible());
  // Hiding reset_ does not remove it from the list. The size is asserted first because the next
  // line indexes into it.
  ASSERT_EQ(menu_.Items().size(), 3u);
  EXPECT_EQ(menu_.Items()[1], &hide_);
}

}  // namespace
