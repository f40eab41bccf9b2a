#include "game/full_screen_requests.h"

namespace game {

void FullScreenRequests::PlayerToggled() {
  const bool covers = CoversMonitor();
  player_ = !covers;
  // The page's leave is not awaited: a page that never said it left must
  // not keep the window over the monitor.
  page_ = false;
}

}  // namespace game
