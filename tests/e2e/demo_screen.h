#ifndef TESTS_E2E_DEMO_SCREEN_H_
#define TESTS_E2E_DEMO_SCREEN_H_

#include <string>

// What the demo portal's pages look like on the screen, and how a player
// logs in on them.
namespace e2e {

struct Embers {
  int count = 0;
  // The middle, on the screen, of the log-in button's face, found by its long
  // unbroken runs of orange: the news dates, the logo and the guest link are
  // orange too, but in short runs.
  int x = 0;
  int y = 0;
};

// The pixels of the screen's rectangle (x, y, width, height) that have the
// orange of the log-in button.
Embers EmberPixels(int x, int y, int width, int height);

// The log-in button of the demo log-in page the launcher shows, or the
// play button that stands in its place while the portal remembers a
// player: no other orange of the page runs as far.
Embers LogInButton(const std::string& launcher);

// Logs in as `name` on the demo log-in page the launcher shows, as a
// player does: a click in the name field, the name, Tab, a password, Return.
void LogInAs(const std::string& launcher, const std::string& name);

}  // namespace e2e

#endif  // TESTS_E2E_DEMO_SCREEN_H_
