#ifndef TESTS_UI_GAME_WINDOW_FIXTURE_H_
#define TESTS_UI_GAME_WINDOW_FIXTURE_H_

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <memory>
#include <string>

#include "game/GameForm.h"
#include "platform/rect.h"
#include "tests/support/page_server.h"

namespace game_test {

// The colour of GamePage's background.
inline constexpr std::uint32_t kPageColor = 0x123456;

// A long page with a border on its body that records the keys it gets, and
// the viewport its first script saw.
std::string GamePage(const std::string& doctype, const std::string& title);

// Where a widget is on screen, and its size.
platform::Rect ScreenRect(GtkWidget* widget);

// The game window on the test's X screen, with pages served from 127.0.0.1.
class GameWindowTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Creates the window as the entry does, then shows it as the hand-off
  // does, and waits until it is on screen and painted. The hand-off comes
  // long after start-up, when the blank page of the window's creation has
  // loaded.
  void CreateAndShow();

  // The window's place and size as the X server has them.
  platform::Rect OnScreen() const;
  // Waits until the X server has the window at `expected`; fails with where
  // it last was.
  testing::AssertionResult WaitOnScreen(const platform::Rect& expected);

  GtkWidget* View() const { return form_->WebBrowser1.widget(); }
  std::string Page(const std::string& script) const;

  // Waits for the game page titled `title` to have been handled as complete.
  testing::AssertionResult WaitForGame(const std::string& title);

  void PointAt(int x, int y);
  void DoubleClickAt(int x, int y);
  // Whether the window manager carries a drag out, as it does the window's
  // moves and resizes.
  enum class DragBy { kTheWindow, kTheWindowManager };
  // Presses the left button at (x, y) and moves the pointer by (dx, dy) in
  // ten steps (DragPointer).
  void Drag(int x, int y, int dx, int dy, DragBy handler);
  void Release();

  bool ShowsMaximiseButton() const;
  bool ShowsRestoreButton() const;

  platform::Rect work_area_;
  test_support::PageServer server_;
  std::unique_ptr<TForm2> form_;
};

}  // namespace game_test

#endif  // TESTS_UI_GAME_WINDOW_FIXTURE_H_
