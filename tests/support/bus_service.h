#ifndef TESTS_SUPPORT_BUS_SERVICE_H_
#define TESTS_SUPPORT_BUS_SERVICE_H_

#include <gio/gio.h>

#include <functional>
#include <memory>
#include <vector>

namespace test_support {

// A call of a method on an object of a BusService, to be answered through
// `invocation`.
struct BusCall {
  const char* sender;
  const char* path;
  const char* method;
  GVariant* parameters;
  GDBusMethodInvocation* invocation;
};

// A desktop service that a test stands in for: a session bus connection of
// its own, as the desktop's process would have, one object on it, and the
// service's well-known name, taken before the constructor returns. Calls
// are answered from the test's main loop.
class BusService {
 public:
  using MethodCall = std::function<void(const BusCall& call)>;
  // The value of the property named, a new or floating reference.
  using PropertyRead = std::function<GVariant*(const char* property)>;

  // The object at `path` has the first interface of `interface_xml`; its
  // calls go to `on_call`, its properties are read from `on_read`.
  BusService(const char* name,
             const char* path,
             const char* interface_xml,
             MethodCall on_call,
             PropertyRead on_read = nullptr);
  BusService(const BusService&) = delete;
  BusService& operator=(const BusService&) = delete;
  ~BusService();

  GDBusConnection* connection() const { return connection_; }

  // Another object, there until the service ends.
  void Export(const char* path,
              const char* interface_xml,
              MethodCall on_call,
              PropertyRead on_read = nullptr);

  // The service ends at once: its connection closes, its name goes.
  void Vanish();

 private:
  struct Object {
    MethodCall on_call;
    PropertyRead on_read;
  };

  GDBusConnection* connection_ = nullptr;
  guint ownership_ = 0;
  bool owned_ = false;
  // Where the registered objects' calls go; kept as long as the connection.
  std::vector<std::unique_ptr<Object>> objects_;
};

}  // namespace test_support

#endif  // TESTS_SUPPORT_BUS_SERVICE_H_
