#ifndef TESTS_SUPPORT_BUS_SERVICE_H_
#define TESTS_SUPPORT_BUS_SERVICE_H_

#include <gio/gio.h>

namespace test_support {

// A desktop service that a test stands in for: a session bus connection of
// its own, as the desktop's process would have, one object on it, and the
// service's well-known name, taken before the constructor returns. Calls
// are answered from the test's main loop.
class BusService {
 public:
  // The object at `path` has the first interface of `interface_xml`; its
  // calls go to `vtable` with `data`.
  BusService(const char* name,
             const char* path,
             const char* interface_xml,
             const GDBusInterfaceVTable& vtable,
             gpointer data);
  BusService(const BusService&) = delete;
  BusService& operator=(const BusService&) = delete;
  ~BusService();

  GDBusConnection* connection() const { return connection_; }

  // Another object, there until the service ends.
  void Export(const char* path,
              const char* interface_xml,
              const GDBusInterfaceVTable& vtable,
              gpointer data);

  // The service ends at once: its connection closes, its name goes.
  void Vanish();

 private:
  GDBusConnection* connection_ = nullptr;
  guint ownership_ = 0;
  bool owned_ = false;
};

}  // namespace test_support

#endif  // TESTS_SUPPORT_BUS_SERVICE_H_
