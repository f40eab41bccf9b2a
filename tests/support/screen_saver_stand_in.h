#ifndef TESTS_SUPPORT_SCREEN_SAVER_STAND_IN_H_
#define TESTS_SUPPORT_SCREEN_SAVER_STAND_IN_H_

#include <gio/gio.h>

#include <string>
#include <vector>

#include "tests/support/bus_service.h"

namespace test_support {

// The desktop's screen saver as the session bus shows it
// (org.freedesktop.ScreenSaver), keeping the screen from blanking for
// whoever asks: it notes each Inhibit with the cookie it answered, and each
// UnInhibit with the cookie it was given. It has a bus connection of its
// own, as a desktop's process would, and answers from the test's main loop.
class ScreenSaverStandIn {
 public:
  // Waits until the name is taken.
  ScreenSaverStandIn();
  ScreenSaverStandIn(const ScreenSaverStandIn&) = delete;
  ScreenSaverStandIn& operator=(const ScreenSaverStandIn&) = delete;
  ~ScreenSaverStandIn() = default;

  // "Inhibit APPLICATION REASON COOKIE" and "UnInhibit COOKIE", in the
  // order they came.
  const std::vector<std::string>& Calls() const { return calls_; }

 private:
  void Called(const BusCall& call);

  guint32 last_cookie_ = 0;
  std::vector<std::string> calls_;
  BusService service_;
};

}  // namespace test_support

#endif  // TESTS_SUPPORT_SCREEN_SAVER_STAND_IN_H_
