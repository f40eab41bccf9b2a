/*
 * Checks two pure decisions about keys: which window action a message stands for, and what the
 * tray key then does with the window. HotKeyFor takes the message and whether a game is loaded,
 * and gives kNone for input that belongs to the page. TrayToggle takes the window's visibility and
 * whether there is a tray, and gives the move to make. Neither is given a window, so the tables
 * need no display.
 */
#include "game/game_hot_keys.h"

#include <gtest/gtest.h>

#include "platform/virtual_key.h"

namespace game {
namespace {

using platform::Message;
using Kind = Message::Kind;

TEST(GameHotKeysTest, OnlyF5F9F11AndF12AreTheWindowsOwn) {
  struct Case {
    Message message;
    bool game_loaded;
    HotKey hot_key;
  };
  // Each row gives the message, whether a game is loaded, and the expected action. In a message
  // the third value is the key and the last says whether Ctrl is down. F9 depends on the game: it
  // toggles the tray once one is loaded and gives kNone before that, unlike F5. The kNone rows
  // matter as much as the others, since a key claimed by the window would be lost to the game.
  const Case cases[] = {
      {{Kind::kKeyDown, nullptr, platform::kKeyF5, false},
       true,
       HotKey::kRefresh},
      // F5 also acts before a game is there (refreshing then does nothing)
      // and with modifiers held.
      {{Kind::kKeyDown, nullptr, platform::kKeyF5, false},
       false,
       HotKey::kRefresh},
      {{Kind::kKeyDown, nullptr, platform::kKeyF5, true},
       true,
       HotKey::kRefresh},
      {{Kind::kKeyDown, nullptr, platform::kKeyF9, false},
       true,
       HotKey::kToggleTray},
      {{Kind::kKeyDown, nullptr, platform::kKeyF9, true},
       true,
       HotKey::kToggleTray},
      {{Kind::kKeyDown, nullptr, platform::kKeyF9, false},
       false,
       HotKey::kNone},
      {{Kind::kKeyDown, nullptr, platform::kKeyF11, false},
       true,
       HotKey::kToggleFullScreen},
      {{Kind::kKeyDown, nullptr, platform::kKeyF11, true},
       true,
       HotKey::kToggleFullScreen},
      {{Kind::kKeyDown, nullptr, platform::kKeyF12, false},
       true,
       HotKey::kScreenshot},
      {{Kind::kKeyDown, nullptr, platform::kKeyF12, true},
       true,
       HotKey::kScreenshot},
      // Zooming is the page's to keep or to leave to the browser.
      {{Kind::kKeyDown, nullptr, '0', true}, true, HotKey::kNone},
      // Keys the game plays with reach the page, Enter and Escape always.
      {{Kind::kKeyDown, nullptr, platform::kKeyEnter, false},
       true,
       HotKey::kNone},
      {{Kind::kKeyDown, nullptr, platform::kKeyEscape, false},
       true,
       HotKey::kNone},
      {{Kind::kKeyDown, nullptr, platform::kKeyBackspace, false},
       true,
       HotKey::kNone},
      {{Kind::kKeyDown, nullptr, platform::kKeyLeft, false},
       true,
       HotKey::kNone},
      {{Kind::kKeyDown, nullptr, platform::kKeyRight, false},
       true,
       HotKey::kNone},
      {{Kind::kKeyDown, nullptr, platform::kKeyUp, false}, true, HotKey::kNone},
      {{Kind::kKeyDown, nullptr, 'N', true}, true, HotKey::kNone},
      // F, which the engine would take in a page's full screen, too.
      {{Kind::kKeyDown, nullptr, 'F', false}, true, HotKey::kNone},
      {{Kind::kKeyDown, nullptr, platform::kKeyF1 + 3, false},
       true,
       HotKey::kNone},
      {{Kind::kKeyDown, nullptr, platform::kKeyF10, false},
       true,
       HotKey::kNone},
      {{Kind::kKeyDown, nullptr, platform::kKeyUnknown, false},
       true,
       HotKey::kNone},
      // The right button and context-menu requests are the page's.
      {{Kind::kRightButtonDown, nullptr, 0, false}, true, HotKey::kNone},
      {{Kind::kRightButtonDoubleClick, nullptr, 0, false}, true, HotKey::kNone},
      {{Kind::kContextMenu, nullptr, platform::kKeyMenu, false},
       true,
       HotKey::kNone},
  };
  for (const Case& c : cases) {
    // The message fields are printed one by one, with the kind as a number, so that a failing row
    // can be found in the table.
    EXPECT_EQ(HotKeyFor(c.message, c.game_loaded), c.hot_key)
        << static_cast<int>(c.message.kind) << " key " << c.message.key
        << " ctrl " << c.message.control_down << " loaded " << c.game_loaded;
  }
}

TEST(GameHotKeysTest, TrayToggleNeverLosesTheWindow) {
  struct Case {
    bool visible;
    bool tray;
    TrayMove move;
  };
  // These are all four combinations. Hiding needs a tray to come back from, so a visible window
  // without one is minimised instead. A hidden window is shown in both cases, even when the tray
  // has gone in the meantime; otherwise the player would have no way to reach it.
  const Case cases[] = {
      {true, true, TrayMove::kHideToTray},
      {true, false, TrayMove::kMinimize},
      {false, true, TrayMove::kShowFromTray},
      {false, false, TrayMove::kShowFromTray},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TrayToggle(c.visible, c.tray), c.move)
        << "visible " << c.visible << " tray " << c.tray;
  }
}

}  // namespace
}  // namespace game
