/*
 * Turns a key press or the window's state into a decision that the caller carries out; neither
 * function touches the window or keeps anything between calls.
 */
#include "game/game_hot_keys.h"

#include "platform/virtual_key.h"

namespace game {

HotKey HotKeyFor(const platform::Message& message, bool game_loaded) {
  if (message.kind != platform::Message::Kind::kKeyDown) {
    return HotKey::kNone;
  }
  switch (message.key) {
    case platform::kKeyF5:
      return HotKey::kRefresh;
    case platform::kKeyF9:
      return game_loaded ? HotKey::kToggleTray : HotKey::kNone;
    case platform::kKeyF11:
      return HotKey::kToggleFullScreen;
    case platform::kKeyF12:
      return HotKey::kScreenshot;
    default:
      return HotKey::kNone;
  }
}

TrayMove TrayToggle(bool window_visible, bool tray_available) {
  // Tested before the tray, so a hidden window comes back even when tray_available is false.
  if (!window_visible) {
    return TrayMove::kShowFromTray;
  }
  return tray_available ? TrayMove::kHideToTray : TrayMove::kMinimize;
}

}  // namespace game
