#ifndef GAME_FULL_SCREEN_REQUESTS_H_
#define GAME_FULL_SCREEN_REQUESTS_H_

namespace game {

// Who wants the game window to cover its monitor: the page, through the
// Fullscreen API (a game's own full-screen button), or the player, with F11
// or the game menu, which the page is not told of. Either is enough.
class FullScreenRequests {
 public:
  // The page went into its full screen, or left it.
  void PageEntered() { page_ = true; }
  void PageLeft() { page_ = false; }

  // F11: the player's full screen on, or off. Off while the page has its
  // own ends that too, as a browser's F11 does: the page leaves its full
  // screen when the window leaves the monitor.
  void PlayerToggled();

  bool CoversMonitor() const { return page_ || player_; }

 private:
  bool page_ = false;
  bool player_ = false;
};

}  // namespace game

#endif  // GAME_FULL_SCREEN_REQUESTS_H_
