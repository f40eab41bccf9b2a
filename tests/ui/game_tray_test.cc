// The game window's tray icon for real: F9 and the game menu hide the window
// to the XEmbed tray of the test session, to a StatusNotifier host, or
// minimise it on a desktop without a tray.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/GameForm.h"
#include "game/game_window_geometry.h"
#include "tests/support/paced_game.h"
#include "tests/support/private_display.h"
#include "tests/support/rect_printer.h"
#include "tests/support/status_notifier_watcher.h"
#include "tests/ui/game_play_fixture.h"

namespace game_test {
namespace {

// F9 hides the window to the tray, where the icon shows; a click on the
// icon brings the window back in the layout it had, maximised or restored,
// and the game has gone on meanwhile without loading again.
TEST_F(GameTrayTest, F9HidesToTheTrayAndTheIconBringsTheWindowBack) {
  StartGame();
  EXPECT_FALSE(IconInTray());
  for (const bool maximised : {true, false}) {
    SCOPED_TRACE(maximised ? "maximised" : "restored");
    form_->SetWindowMode(maximised ? game::kMaximiseWindow
                                   : game::kRestoreWindow);
    const Rect layout = maximised ? game::MaximisedBounds(work_area_)
                                  : game::RestoredBounds(work_area_);
    ASSERT_TRUE(WaitOnScreen(layout));
    const ScreenPoint icon = HideWithF9();
    EXPECT_TRUE(TicksGoOn());
    ClickAt(icon);
    ExpectBackAsBefore(layout, maximised);
  }
  EXPECT_EQ(GameRequests(), 1u);
}

// "隐藏/显示" in the game menu hides the window to the tray, also from the
// title bar; the tray menu shows "退出", "打开" and the sound's item with the
// channel's captions, and "打开" brings the window back.
TEST_F(GameTrayTest, GameMenuHidesAndTrayMenuOpens) {
  StartGame(974);
  const Rect before = OnScreen();
  OpenGameMenu();
  Choose(form_->PopupMenu1, form_->N2);
  EXPECT_TRUE(RunUntil([this] { return Hidden(); }));
  const ScreenPoint icon = WaitForIcon();
  ClickAt(icon, 3);
  ASSERT_TRUE(RunUntil([this] { return form_->PopupMenu2.IsOpen(); }));
  EXPECT_EQ(ItemsShown(form_->PopupMenu2),
            (std::vector<std::string>{"退出", "打開", "靜音"}));
  Choose(form_->PopupMenu2, form_->N7);
  ExpectBackAsBefore(before, false);

  // F9 while the title bar has the keyboard.
  gtk_widget_grab_focus(form_->Panel1.widget());
  ASSERT_TRUE(
      RunUntil([&] { return gtk_widget_has_focus(form_->Panel1.widget()); }));
  HideWithF9();
}

class GamePaceTest : public GameTrayTest {
 protected:
  GamePaceTest() {
    server_.Route("/game", [this](const test_support::ServedRequest&) {
      test_support::PageResponse page;
      page.body =
          Numbered("<!DOCTYPE html><title>Game %d</title>", GameRequests()) +
          test_support::kPacedGameScript;
      return page;
    });
  }

  std::optional<test_support::ServedRequest> Report(
      const std::string& state) const {
    return test_support::VisibilityReport(server_.RequestsTo("/visibility"),
                                          state);
  }

  // Once the page has said it is hidden, waits for 20 runs of its timer: 2
  // s at its pace, far longer than a check waits at the pace of a throttled
  // page, once a second.
  void ExpectHiddenPageTicks() {
    ASSERT_TRUE(RunUntil([this] { return Report("hidden").has_value(); }));
    const size_t before = Ticks();
    EXPECT_TRUE(RunUntil([&] { return Ticks() >= before + 20; }))
        << Ticks() - before << " runs of the timer while hidden";
  }

  // The page's word, once it shows again, on the runs of its timer while it
  // was hidden: at least 8 a second.
  void ExpectHiddenPace() {
    std::optional<test_support::ServedRequest> report;
    ASSERT_TRUE(RunUntil([&] {
      report = Report("visible");
      return report.has_value();
    }));
    EXPECT_GE(test_support::TicksPerSecond(*report), 8) << report->query;
  }
};

// Hidden to the tray or minimised, the page is told it is hidden, and its
// timer keeps the pace it asks for.
TEST_F(GamePaceTest, HiddenOrMinimisedTheGameKeepsItsPace) {
  StartGame();
  server_.ClearRequests();
  const ScreenPoint icon = HideWithF9();
  ExpectHiddenPageTicks();
  ClickAt(icon);
  ExpectHiddenPace();

  ASSERT_TRUE(RunUntil(
      [this] { return Shown() && gtk_window_is_active(form_->window()); }));
  server_.ClearRequests();
  ClickOn(form_->GraphicControl13.widget());
  ASSERT_TRUE(RunUntil([this] { return Minimised(); }));
  ExpectHiddenPageTicks();
  form_->BringToFront("");
  ExpectHiddenPace();
}

// A desktop without any tray: F9 minimises the window instead of losing it,
// and the game goes on there; the same when the tray ends while the window
// is hidden in it.
class GameWithoutTrayTest : public GameKeysTest {
 protected:
  GameWithoutTrayTest() { display_.StartWindowManager(); }

  // Large enough for the window's restored layout.
  test_support::PrivateDisplay display_{1280, 800};
};

TEST_F(GameWithoutTrayTest, F9MinimisesAndTheGameGoesOn) {
  StartGame();
  ASSERT_FALSE(form_->TrayIcon1.HostAvailable());
  Xdotool("key F9");
  EXPECT_TRUE(RunUntil([this] { return Minimised(); }));
  EXPECT_TRUE(form_->Visible());
  EXPECT_FALSE(form_->TrayIcon1.Visible());
  EXPECT_TRUE(TicksGoOn());
  EXPECT_TRUE(Minimised());
}

TEST_F(GameWithoutTrayTest, TrayEndingUnderTheHiddenWindowShowsIt) {
  display_.StartTray();
  StartGame();
  const Rect before = OnScreen();
  Xdotool("key F9");
  ASSERT_TRUE(RunUntil([this] { return Hidden(); }));
  EXPECT_TRUE(form_->TrayIcon1.Visible());
  display_.StopTray();
  EXPECT_TRUE(RunUntil([&] { return Shown(); }));
  EXPECT_TRUE(WaitOnScreen(before));
  EXPECT_FALSE(form_->TrayIcon1.Visible());
}

// A panel with a StatusNotifier host: the icon goes there, its activation
// brings the window back, and the menu it asks for shows the tray menu's
// current items.
class GameStatusNotifierTest : public GameKeysTest {
 protected:
  // Hides the window with F9 and waits until the item is registered. F9
  // goes to the window that has the keyboard: a window brought back from the
  // item gets it only once the window manager has given it.
  std::string HideToItem() {
    EXPECT_TRUE(RunUntil([this] { return form_->TrayIcon1.HostAvailable(); }));
    EXPECT_TRUE(
        RunUntil([this] { return gtk_window_is_active(form_->window()); }));
    Xdotool("key F9");
    EXPECT_TRUE(RunUntil([this] { return Hidden(); }));
    EXPECT_TRUE(RunUntil([this] { return watcher_.Items().size() == 1; }));
    return watcher_.Items().empty() ? "" : watcher_.Items()[0];
  }

  test_support::StatusNotifierWatcher watcher_;
};

TEST_F(GameStatusNotifierTest, ActivateBringsTheWindowBack) {
  StartGame(974);
  const Rect before = OnScreen();
  std::string item = HideToItem();
  EXPECT_TRUE(TicksGoOn());
  ASSERT_TRUE(watcher_.CallItem(item, "Activate", g_variant_new("(ii)", 0, 0)));
  EXPECT_TRUE(RunUntil([&] { return Shown(); }));
  EXPECT_TRUE(WaitOnScreen(before));
  EXPECT_TRUE(RunUntil([this] { return watcher_.Items().empty(); }));

  item = HideToItem();
  ASSERT_TRUE(
      watcher_.CallItem(item, "ContextMenu", g_variant_new("(ii)", 300, 200)));
  ASSERT_TRUE(RunUntil([this] { return form_->PopupMenu2.IsOpen(); }));
  EXPECT_EQ(ItemsShown(form_->PopupMenu2),
            (std::vector<std::string>{"退出", "打開", "靜音"}));
  Choose(form_->PopupMenu2, form_->N7);
  EXPECT_TRUE(RunUntil([&] { return Shown(); }));
  EXPECT_TRUE(WaitOnScreen(before));
  EXPECT_TRUE(RunUntil([this] { return watcher_.Items().empty(); }));
}

}  // namespace
}  // namespace game_test
