#ifndef TESTS_UI_GAME_PLAY_FIXTURE_H_
#define TESTS_UI_GAME_PLAY_FIXTURE_H_

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "platform/gobject_ptr.h"
#include "platform/rect.h"
#include "tests/support/desktop/screen_capture.h"
#include "tests/support/desktop/x_input.h"
#include "tests/support/eventually.h"
#include "tests/support/main_loop.h"
#include "tests/ui/game_window_fixture.h"

// The game window playing a game page, with the keys, menus and tray a
// player uses: what the hot-key, menu, tray and exit tests share.
namespace game_test {

using desktop::ScreenPoint;
using desktop::Xdotool;
using platform::Rect;
using test_support::Eventually;
using test_support::RunUntil;

// A game page that records the keys (also across loads, in session storage)
// and context-menu requests it gets, and asks the server for /tick from a
// timer for as long as it runs. Its title, "Game N", counts the loads.
inline constexpr char kGamePage[] = R"(<!DOCTYPE html>
<html><head><title>Game %d</title></head>
<body style="margin:0;background:#123456">
<script>
window.keys = [];
window.menus = 0;
addEventListener('keydown', e => {
  if (['Control', 'Shift', 'Alt'].includes(e.key)) return;
  keys.push((e.ctrlKey ? 'Ctrl+' : '') + e.key);
  sessionStorage.setItem('keys', (sessionStorage.getItem('keys') || '') +
                                     e.key + ' ');
});
addEventListener('contextmenu', e => { ++menus; e.preventDefault(); });
let ticks = 0;
setInterval(() => fetch('/tick?' + ++ticks), 100);
</script></body></html>)";

inline void ClickAt(const ScreenPoint& at, int button = 1) {
  Xdotool("mousemove " + std::to_string(at.x) + " " + std::to_string(at.y) +
          " click " + std::to_string(button));
}

// Clicks a widget on screen: a caption button, a menu item.
inline void ClickOn(GtkWidget* widget) {
  const Rect at = ScreenRect(widget);
  ClickAt({at.left + std::min(15, at.width / 2), at.top + at.height / 2});
}

class GameKeysTest : public GameWindowTest {
 protected:
  GameKeysTest() { ServeAsGame(kGamePage); }

  // Serves `page`, its "%d" replaced by the number of the load, as the game.
  void ServeAsGame(const char* page) {
    server_.Route("/game", [this, page](const test_support::ServedRequest&) {
      test_support::PageResponse response;
      response.body = Numbered(page, GameRequests());
      return response;
    });
  }

  // `text` with its "%d" replaced by `number`.
  static std::string Numbered(std::string text, size_t number) {
    return text.replace(text.find("%d"), 2, std::to_string(number));
  }

  // Waits until the `number`th load of the game has been handled.
  testing::AssertionResult WaitForLoad(size_t number) {
    return WaitForGame("Game " + std::to_string(number));
  }

  // Shows the window and hands it the game as the launcher does.
  void StartGame(std::int32_t channel = 15) {
    CreateAndShow();
    form_->LoadGame(channel, server_.Url("/game"));
    ASSERT_TRUE(WaitForLoad(1));
    // The window has the keyboard, the page has the window's.
    ASSERT_TRUE(RunUntil([this] {
      return gtk_window_is_active(form_->window()) &&
             gtk_widget_has_focus(View());
    }));
  }

  size_t GameRequests() const { return server_.RequestsTo("/game").size(); }
  size_t Ticks() const { return server_.RequestsTo("/tick").size(); }

  // Waits until the page's timer has reached the server `count` more times.
  testing::AssertionResult TicksGoOn(int count = 3) {
    const size_t before = Ticks();
    if (RunUntil([&] { return Ticks() >= before + count; })) {
      return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << Ticks() - before << " of " << count << " ticks arrived";
  }

  std::string Keys() const { return Page("keys.join()"); }

  bool Shown() const {
    GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(form_->window()));
    return form_->Visible() && window && gdk_window_is_viewable(window);
  }

  bool Hidden() const {
    GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(form_->window()));
    return !form_->Visible() && window && !gdk_window_is_viewable(window);
  }

  bool Minimised() const {
    GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(form_->window()));
    return window &&
           (gdk_window_get_state(window) & GDK_WINDOW_STATE_ICONIFIED) != 0;
  }

  // The items of an open menu that the player sees, with the short-cut shown
  // beside each: "刷新 F5".
  static std::vector<std::string> ItemsShown(const platform::PopupMenu& menu) {
    std::vector<std::string> shown;
    for (platform::MenuItem* item : menu.Items()) {
      if (!gtk_widget_get_mapped(item->widget())) {
        continue;
      }
      GtkAccelLabel* label =
          GTK_ACCEL_LABEL(gtk_bin_get_child(GTK_BIN(item->widget())));
      guint key = 0;
      GdkModifierType modifiers = GdkModifierType(0);
      gtk_accel_label_get_accel(label, &key, &modifiers);
      std::string text = gtk_label_get_text(GTK_LABEL(label));
      if (key) {
        g_autofree char* accel = gtk_accelerator_get_label(key, modifiers);
        text += std::string(" ") + accel;
      }
      shown.push_back(text);
    }
    return shown;
  }

  // Opens the game menu with the menu button and waits until it shows.
  void OpenGameMenu() {
    ClickOn(form_->GraphicControl14.widget());
    ASSERT_TRUE(RunUntil([this] { return form_->PopupMenu1.IsOpen(); }));
  }

  // Chooses `item` of an open menu with the mouse and waits until the menu
  // has closed.
  void Choose(platform::PopupMenu& menu, platform::MenuItem& item) {
    ASSERT_TRUE(RunUntil([&] {
      return gtk_widget_get_mapped(item.widget()) &&
             ScreenRect(item.widget()).width > 0;
    }));
    ClickOn(item.widget());
    ASSERT_TRUE(RunUntil([&] { return !menu.IsOpen(); }));
  }
};

// The tray host of the test session: trayer, an XEmbed tray in the bottom
// right corner of the screen.
class GameTrayTest : public GameKeysTest {
 protected:
  GameTrayTest() : picture_(assets::LoadPicture(assets::kGameTrayIcon)) {}

  std::optional<ScreenPoint> IconInTray() const {
    GdkWindow* root = gdk_get_default_root_window();
    const int width = gdk_window_get_width(root);
    const int height = gdk_window_get_height(root);
    return desktop::FindPictureOnScreen(picture_.get(),
                                        {width - 200, height - 60, 200, 60});
  }

  // Waits until the tray shows the icon; where.
  ScreenPoint WaitForIcon() {
    std::optional<ScreenPoint> at;
    EXPECT_TRUE(RunUntil([&] {
      at = IconInTray();
      return at.has_value();
    })) << desktop::SaveScreenshot("game_tray");
    return at.value_or(ScreenPoint{-1, -1});
  }

  // Hides the window with F9 and waits until the tray shows the icon.
  ScreenPoint HideWithF9() {
    Xdotool("key F9");
    EXPECT_TRUE(RunUntil([this] { return Hidden(); }));
    EXPECT_TRUE(form_->TrayIcon1.Visible());
    return WaitForIcon();
  }

  // The window is back where it was, in the same layout, with the page
  // showing and taking keys; the icon has gone.
  void ExpectBackAsBefore(const Rect& before, bool maximised) {
    EXPECT_TRUE(RunUntil(
        [&] { return Shown() && gtk_window_is_active(form_->window()); }));
    EXPECT_TRUE(WaitOnScreen(before));
    EXPECT_EQ(form_->IsMaximized, maximised);
    EXPECT_TRUE(maximised ? ShowsRestoreButton() : ShowsMaximiseButton());
    EXPECT_TRUE(Eventually([&] { return ScreenRect(View()); },
                           testing::Eq(ScreenRect(form_->Panel2.widget()))));
    EXPECT_FALSE(form_->TrayIcon1.Visible());
    EXPECT_TRUE(RunUntil([&] { return !IconInTray(); }))
        << desktop::SaveScreenshot("game_tray_after_back");
    // F9 never reached the page; the next key does, and it comes after F9.
    Xdotool("key z");
    EXPECT_TRUE(Eventually([&] { return Keys(); }, testing::Eq("z")));
    Page("keys.length = 0");
  }

  platform::GObjectPtr<GdkPixbuf> picture_;
};

}  // namespace game_test

#endif  // TESTS_UI_GAME_PLAY_FIXTURE_H_
