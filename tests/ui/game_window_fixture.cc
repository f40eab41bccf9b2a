/*
 * Drives a real game window for the UI tests: xdotool supplies the pointer input, GDK tells where
 * windows and widgets are, and scripts run in the page tell what the page looks like.
 * CreateAndShow fills form_ and the global Form2, so it comes before any helper that reads the
 * window. Window manager and web process answer in their own time, so the Wait helpers poll for a
 * result instead of reading it once. TearDown puts back what outlives a test: the pointer, the
 * message handler and Form2.
 */
#include "tests/ui/game_window_fixture.h"

#include "browser/shared_web_process.h"
#include "game/game_window_geometry.h"
#include "platform/application.h"
#include "platform/desktop.h"
#include "tests/support/desktop/pointer_drag.h"
#include "tests/support/desktop/pointer_grab_watch.h"
#include "tests/support/desktop/x_input.h"
#include "tests/support/eventually.h"
#include "tests/support/main_loop.h"
#include "tests/support/page_probe.h"
#include "tests/support/rect_printer.h"

namespace game_test {

using desktop::Settle;
using desktop::Xdotool;
using platform::Rect;
using test_support::RunUntil;

// The red border is a marker: WaitForGame takes its width dropping from 7px to 0px as the sign
// that the form has handled the page. The 3000px block makes the page overflow, so that hidden
// scroll bars can be told from unneeded ones.
std::string GamePage(const std::string& doctype, const std::string& title) {
  return doctype + "<html><head><title>" + title +
         "</title></head><body style='margin:0;border:7px solid #ff0000;"
         "background:#123456'><div style='width:3000px;height:3000px'></div>"
         "<script>window.keys = [];"
         "addEventListener('keydown', e => keys.push(e.key));"
         "window.viewportAtStart = innerWidth + 'x' + innerHeight;</script>"
         "</body></html>";
}

Rect ScreenRect(GtkWidget* widget) {
  GtkAllocation allocation;
  gtk_widget_get_allocation(widget, &allocation);
  int x = 0;
  int y = 0;
  GdkWindow* window = gtk_widget_get_window(widget);
  if (window) {
    gdk_window_get_origin(window, &x, &y);
  }
  // A widget without a GdkWindow of its own draws in its parent's, so the origin found above is
  // the parent's and the allocation's offset must be added.
  if (!gtk_widget_get_has_window(widget)) {
    x += allocation.x;
    y += allocation.y;
  }
  return {x, y, allocation.width, allocation.height};
}

void GameWindowTest::SetUp() {
  // As the program does: the window's view joins a web process that is
  // already running.
  browser::StartSharedWebProcess();
  work_area_ = platform::PrimaryWorkArea().value_or(game::kFallbackWorkArea);
}

void GameWindowTest::TearDown() {
  Xdotool("mousemove 1900 1060");
  platform::Application::Get().SetOnMessage(nullptr);
  form_.reset();
  // Form2 merely borrows the window that form_ owns, and would dangle after the reset.
  Form2 = nullptr;
}

void GameWindowTest::CreateAndShow() {
  form_ = std::make_unique<TForm2>();
  Form2 = form_.get();
  form_->DoCreate();
  ASSERT_TRUE(RunUntil([this] {
    return form_->WebBrowser1.LocationURL() == "about:blank" &&
           !form_->WebBrowser1.Busy();
  }));
  form_->Show();
  // Being viewable is not enough: keys sent by xdotool go to the window with the keyboard focus,
  // so it must be active too.
  ASSERT_TRUE(RunUntil([this] {
    GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(form_->window()));
    return window && gdk_window_is_viewable(window) &&
           gtk_window_is_active(form_->window());
  }));
  ASSERT_TRUE(WaitOnScreen(game::RestoredBounds(work_area_)));
  Settle();
}

Rect GameWindowTest::OnScreen() const {
  GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(form_->window()));
  if (!window) {
    // Without a GdkWindow the result is an empty Rect, so a polling WaitOnScreen keeps waiting.
    return {};
  }
  int x = 0;
  int y = 0;
  gdk_window_get_origin(window, &x, &y);
  return {x, y, gdk_window_get_width(window), gdk_window_get_height(window)};
}

testing::AssertionResult GameWindowTest::WaitOnScreen(const Rect& expected) {
  return test_support::Eventually([this] { return OnScreen(); },
                                  testing::Eq(expected));
}

std::string GameWindowTest::Page(const std::string& script) const {
  return test_support::Evaluate(View(), script);
}

testing::AssertionResult GameWindowTest::WaitForGame(const std::string& title) {
  // The title alone could match before the border is removed. On a page without a border the width
  // is 0px from the start, and the title decides.
  if (RunUntil([&] {
        return form_->Label1.Text() == title &&
               Page("getComputedStyle(document.body).borderTopWidth") == "0px";
      })) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure()
         << "title bar '" << form_->Label1.Text() << "', page '"
         << Page(
                "location.href + ' ' + document.title + ' ' + "
                "document.readyState + ' border ' + "
                "getComputedStyle(document.body).borderTopWidth")
         << "'";
}

void GameWindowTest::PointAt(int x, int y) {
  Xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y));
}

void GameWindowTest::DoubleClickAt(int x, int y) {
  PointAt(x, y);
  Xdotool("click --repeat 2 --delay 60 1");
}

void GameWindowTest::Drag(int x, int y, int dx, int dy, DragBy handler) {
  PointAt(x, y);
  // Integer division drops remainders: 1500 gives steps of 150, but 105 would move 100 in all, so
  // distances should be multiples of ten. The button stays down until Release.
  desktop::DragPointer(GTK_WIDGET(form_->window()), dx / 10, dy / 10,
                       handler == DragBy::kTheWindowManager);
}

void GameWindowTest::Release() {
  Xdotool("mouseup 1");
  Settle();
  // Whatever comes next goes to the window, not to the window manager still
  // ending a drag of its own.
  EXPECT_TRUE(desktop::WaitUntilPointerFree())
      << "the window manager never let the pointer go";
}

// Both buttons are checked, so halfway through a swap this and ShowsRestoreButton can both be
// false; neither is the other's negation.
bool GameWindowTest::ShowsMaximiseButton() const {
  return gtk_widget_get_mapped(form_->GraphicControl12.widget()) &&
         !gtk_widget_get_mapped(form_->GraphicControl15.widget());
}

bool GameWindowTest::ShowsRestoreButton() const {
  return gtk_widget_get_mapped(form_->GraphicControl15.widget()) &&
         !gtk_widget_get_mapped(form_->GraphicControl12.widget());
}

}  // namespace game_test
