#ifndef GAME_GAME_HOT_KEYS_H_
#define GAME_GAME_HOT_KEYS_H_

#include "platform/message.h"

namespace game {

// What the game window's message filter does with a message.
enum class HotKey {
  // Nothing: the message goes on to the page (or whichever control has the
  // keyboard) as usual.
  kNone,
  // Loads the game again. The key press is then dropped.
  kRefresh,
  // Hides the window to the tray, or brings it back. The key press is then
  // dropped.
  kToggleTray,
  // The window covers its monitor, or comes back. The key press is then
  // dropped.
  kToggleFullScreen,
  // Saves a picture of what the game shows. The key press is then dropped.
  kScreenshot,
};

// F5 refreshes, F9 toggles the tray, F11 the full screen and F12 takes a
// screenshot, whichever control of the window has the keyboard and whatever
// modifiers are held; F9 only once a game has been handed over. Every other
// key (Enter and Escape, the arrows, Backspace, Ctrl+N, the zoom keys, which
// the page may keep for itself) and every mouse message reaches the page.
HotKey HotKeyFor(const platform::Message& message, bool game_loaded);

// Where the window goes when the player hides it or asks for it back.
enum class TrayMove {
  // Into the tray: the icon shows, the window and its task-bar button go.
  kHideToTray,
  // With no tray to hold its icon, the window would be lost for good when
  // hidden; it goes to the task bar instead.
  kMinimize,
  // Back from the tray: the window shows, the icon goes.
  kShowFromTray,
};

TrayMove TrayToggle(bool window_visible, bool tray_available);

}  // namespace game

#endif  // GAME_GAME_HOT_KEYS_H_
