/*
 * Stands in for a service on the session bus, over a connection that nobody else shares. The
 * constructor connects, exports the first object and then takes the name, running the main loop
 * until the bus grants it. Calls and property reads arrive later through that loop, and the two
 * templates pass them to the std::functions kept in objects_. Tests may end the service early with
 * Vanish; the destructor copes with that.
 */
#include "tests/support/bus_service.h"

#include <gtest/gtest.h>

#include <utility>

#include "tests/support/main_loop.h"

namespace test_support {

namespace {

// A template because BusService::Object is private: code out here cannot name it, but the class
// can pass it in.
template <typename Object>
void CallMethod(GDBusConnection*,
                const char* sender,
                const char* path,
                const char*,
                const char* method,
                GVariant* parameters,
                GDBusMethodInvocation* invocation,
                gpointer object) {
  static_cast<Object*>(object)->on_call(
      {sender, path, method, parameters, invocation});
}

template <typename Object>
GVariant* ReadProperty(GDBusConnection*,
                       const char*,
                       const char*,
                       const char*,
                       const char* property,
                       GError**,
                       gpointer object) {
  const auto& on_read = static_cast<Object*>(object)->on_read;
  return on_read ? on_read(property) : nullptr;
}

}  // namespace

BusService::BusService(const char* name,
                       const char* path,
                       const char* interface_xml,
                       MethodCall on_call,
                       PropertyRead on_read) {
  g_autoptr(GError) error = nullptr;
  g_autofree char* address =
      g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (address) {
    // A connection from g_bus_get_sync would be shared by the whole process, and closing it in
    // Vanish would cut off its other users. The message bus flag makes GDBus say hello to the bus,
    // which a client must do before it can own a name.
    connection_ = g_dbus_connection_new_for_address_sync(
        address,
        static_cast<GDBusConnectionFlags>(
            G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
            G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
  }
  if (!connection_) {
    // connection_ stays null from here on, which the destructor takes as nothing to undo.
    ADD_FAILURE() << "no session bus: " << error->message;
    return;
  }
  // The object is there before the name: whoever sees the name finds it.
  Export(path, interface_xml, std::move(on_call), std::move(on_read));
  // The request is asynchronous: the callback that sets owned_ comes from the main loop, hence the
  // wait below.
  ownership_ = g_bus_own_name_on_connection(
      connection_, name, G_BUS_NAME_OWNER_FLAGS_NONE,
      [](GDBusConnection*, const char*, gpointer self) {
        static_cast<BusService*>(self)->owned_ = true;
      },
      nullptr, this, nullptr);
  EXPECT_TRUE(RunUntil([this] { return owned_; })) << name;
}

BusService::~BusService() {
  if (!connection_) {
    return;
  }
  // Given up while the connection is still there; objects_ is destroyed after this body, when the
  // connection has closed.
  g_bus_unown_name(ownership_);
  // Its objects go with it.
  Vanish();
  g_object_unref(connection_);
}

void BusService::Export(const char* path,
                        const char* interface_xml,
                        MethodCall on_call,
                        PropertyRead on_read) {
  // With no handler for setting, properties can be read but not written.
  static constexpr GDBusInterfaceVTable kVTable = {
      CallMethod<Object>, ReadProperty<Object>, nullptr, {}};
  // GDBus holds a bare pointer to the Object. The unique_ptr keeps that address fixed when a later
  // Export makes the vector grow.
  objects_.push_back(
      std::make_unique<Object>(Object{std::move(on_call), std::move(on_read)}));
  g_autoptr(GDBusNodeInfo) node =
      g_dbus_node_info_new_for_xml(interface_xml, nullptr);
  g_autoptr(GError) error = nullptr;
  if (!g_dbus_connection_register_object(connection_, path, node->interfaces[0],
                                         &kVTable, objects_.back().get(),
                                         nullptr, &error)) {
    ADD_FAILURE() << path << ": " << error->message;
  }
}

void BusService::Vanish() {
  // A test may have called this before the destructor does; the second call then does nothing.
  if (!g_dbus_connection_is_closed(connection_)) {
    g_dbus_connection_close_sync(connection_, nullptr, nullptr);
  }
}

}  // namespace test_support
