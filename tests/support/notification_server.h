#ifndef TESTS_SUPPORT_NOTIFICATION_SERVER_H_
#define TESTS_SUPPORT_NOTIFICATION_SERVER_H_

#include <gio/gio.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/bus_service.h"

namespace test_support {

// One notification a program asked the desktop to show.
struct Notification {
  std::string application;
  std::string summary;
  std::string body;

  bool operator==(const Notification&) const = default;
};

void PrintTo(const Notification& notification, std::ostream* os);

// What a desktop's notification server puts on the session bus
// (org.freedesktop.Notifications), keeping every notification it is asked to
// show rather than showing it.
class NotificationServer {
 public:
  // Waits until the server's name is taken.
  NotificationServer();
  NotificationServer(const NotificationServer&) = delete;
  NotificationServer& operator=(const NotificationServer&) = delete;

  const std::vector<Notification>& Notifications() const {
    return notifications_;
  }

 private:
  void Called(const BusCall& call);

  std::vector<Notification> notifications_;
  // Last: it goes first, before what its calls use.
  BusService service_;
};

}  // namespace test_support

#endif  // TESTS_SUPPORT_NOTIFICATION_SERVER_H_
