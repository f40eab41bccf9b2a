#ifndef TESTS_SUPPORT_STATUS_NOTIFIER_WATCHER_H_
#define TESTS_SUPPORT_STATUS_NOTIFIER_WATCHER_H_

#include <gio/gio.h>

#include <string>
#include <vector>

#include "tests/support/bus_service.h"

namespace test_support {

// What a panel with a StatusNotifier tray puts on the session bus: the
// watcher that items register with, and a host that shows them. It has a
// bus connection of its own, as a panel process would, and answers from the
// test's main loop.
class StatusNotifierWatcher {
 public:
  // Waits until the watcher's name is taken; with `host`, a host is
  // registered from the start.
  explicit StatusNotifierWatcher(bool host = true);
  StatusNotifierWatcher(const StatusNotifierWatcher&) = delete;
  StatusNotifierWatcher& operator=(const StatusNotifierWatcher&) = delete;
  ~StatusNotifierWatcher();

  // The bus names of the items registered and still on the bus.
  const std::vector<std::string>& Items() const { return items_; }

  // A host comes or goes, and the watcher says so.
  void SetHostRegistered(bool registered);
  // The panel ends at once: its connection closes, its names go.
  void Vanish();

  // As a host does: calls `method` of the item `item` and waits for the
  // answer; whether it succeeded.
  bool CallItem(const std::string& item,
                const char* method,
                GVariant* parameters);
  // The item's property `name`, or null; free it with g_variant_unref.
  GVariant* ItemProperty(const std::string& item, const char* name);

 private:
  void Called(const BusCall& call);
  GVariant* Property(const char* property) const;

  GVariant* Call(const std::string& destination,
                 const char* interface,
                 const char* method,
                 GVariant* parameters);

  bool host_ = false;
  std::vector<std::string> items_;
  std::vector<guint> item_watches_;
  // Last: it goes first, before what its calls use.
  BusService service_;
};

}  // namespace test_support

#endif  // TESTS_SUPPORT_STATUS_NOTIFIER_WATCHER_H_
