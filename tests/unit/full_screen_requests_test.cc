/*
 * Replays sequences of page and player events on a FullScreenRequests and checks after each event
 * whether the window covers the monitor. The page and the player ask separately, and either
 * request is enough to cover it. F11 while covered withdraws both requests; otherwise it makes the
 * player's.
 */
#include "game/full_screen_requests.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

// Each event, and what the window covers afterwards: the "monitor", or its
// own "place".
TEST(FullScreenRequestsTest, EitherRequestCoversTheMonitorAndF11EndsBoth) {
  enum class Event { kPageEntered, kPageLeft, kF11 };
  struct Case {
    const char* name;
    std::vector<Event> events;
    std::vector<std::string> after;
  };
  // In the third row the page reports leaving after F11 has already ended its full screen, and
  // that late event must change nothing. In the last, the second F11 covers the monitor again,
  // which shows that the first also cleared the page's request.
  const Case cases[] = {
      {"the page's own",
       {Event::kPageEntered, Event::kPageLeft},
       {"monitor", "place"}},
      {"the player's", {Event::kF11, Event::kF11}, {"monitor", "place"}},
      {"F11 in the page's full screen ends it",
       {Event::kPageEntered, Event::kF11, Event::kPageLeft},
       {"monitor", "place", "place"}},
      {"the page's inside the player's leaves the player's",
       {Event::kF11, Event::kPageEntered, Event::kPageLeft, Event::kF11},
       {"monitor", "monitor", "monitor", "place"}},
      {"a page that never says it left",
       {Event::kPageEntered, Event::kF11, Event::kF11},
       {"monitor", "place", "monitor"}},
  };
  for (const Case& c : cases) {
    // A new object for each row keeps requests from leaking into the next.
    FullScreenRequests requests;
    std::vector<std::string> after;
    for (const Event event : c.events) {
      switch (event) {
        case Event::kPageEntered:
          requests.PageEntered();
          break;
        case Event::kPageLeft:
          requests.PageLeft();
          break;
        case Event::kF11:
          requests.PlayerToggled();
          break;
      }
      after.push_back(requests.CoversMonitor() ? "monitor" : "place");
    }
    EXPECT_EQ(after, c.after) << c.name;
  }
}

}  // namespace
}  // namespace game
