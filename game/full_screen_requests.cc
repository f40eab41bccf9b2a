#include "game/full_screen_requests.h"

namespace game {

bool FullScreenRequests::PlayerToggled() {
  if (!CoversMonitor()) {
    player_ = true;
    return false;
  }
  const bool page_leaves = page_;
  // The page's leave is awaited no longer: a page that never says it left
  // must not keep the window over the monitor.
  page_ = false;
  player_ = false;
  return page_leaves;
}

}  // namespace game
