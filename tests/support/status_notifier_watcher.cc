/*
 * Plays the watcher of tray items and their host over one bus connection. A registration arrives
 * in Called, which lists the item, watches its bus name and announces it; when that name leaves
 * the bus, the watch takes the item off the list and announces that too. In the other direction,
 * CallItem and ItemProperty go through Call, which runs the main loop until the item has answered.
 * Property builds its answers from the current host flag and item list each time it is asked.
 */
#include "tests/support/status_notifier_watcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string_view>

#include "tests/support/main_loop.h"

namespace test_support {

namespace {

constexpr char kName[] = "org.kde.StatusNotifierWatcher";
constexpr char kPath[] = "/StatusNotifierWatcher";
constexpr char kInterface[] = "org.kde.StatusNotifierWatcher";
constexpr char kItemInterface[] = "org.kde.StatusNotifierItem";
constexpr char kItemPath[] = "/StatusNotifierItem";

constexpr char kXml[] = R"(
<node>
  <interface name='org.kde.StatusNotifierWatcher'>
    <method name='RegisterStatusNotifierItem'>
      <arg name='service' type='s' direction='in'/>
    </method>
    <method name='RegisterStatusNotifierHost'>
      <arg name='service' type='s' direction='in'/>
    </method>
    <property name='RegisteredStatusNotifierItems' type='as' access='read'/>
    <property name='IsStatusNotifierHostRegistered' type='b' access='read'/>
    <property name='ProtocolVersion' type='i' access='read'/>
    <signal name='StatusNotifierItemRegistered'><arg type='s'/></signal>
    <signal name='StatusNotifierItemUnregistered'><arg type='s'/></signal>
    <signal name='StatusNotifierHostRegistered'/>
    <signal name='StatusNotifierHostUnregistered'/>
  </interface>
</node>)";

}  // namespace

StatusNotifierWatcher::StatusNotifierWatcher(bool host)
    : host_(host),
      service_(
          kName,
          kPath,
          kXml,
          [this](const BusCall& call) { Called(call); },
          [this](const char* property) { return Property(property); }) {}

StatusNotifierWatcher::~StatusNotifierWatcher() {
  // Each watch carries `this` as its data, so all of them go before the members do. An id stays in
  // the list after its name has vanished, since the watch itself lives on until it is removed
  // here.
  for (const guint watch : item_watches_) {
    g_bus_unwatch_name(watch);
  }
}

void StatusNotifierWatcher::SetHostRegistered(bool registered) {
  // Set before the signal goes out, so that a client which reads IsStatusNotifierHostRegistered on
  // hearing it gets the new value.
  host_ = registered;
  g_dbus_connection_emit_signal(service_.connection(), nullptr, kPath,
                                kInterface,
                                registered ? "StatusNotifierHostRegistered"
                                           : "StatusNotifierHostUnregistered",
                                nullptr, nullptr);
}

void StatusNotifierWatcher::Vanish() {
  service_.Vanish();
  // Emptied at once rather than when the watches report; a report that comes later finds nothing
  // to erase and does no harm to the list.
  items_.clear();
}

bool StatusNotifierWatcher::CallItem(const std::string& item,
                                     const char* method,
                                     GVariant* parameters) {
  // A method that returns nothing still answers with an empty tuple, so null means failure only. A
  // floating `parameters` is taken over by the call.
  GVariant* reply = Call(item, kItemInterface, method, parameters);
  if (reply) {
    g_variant_unref(reply);
  }
  return reply != nullptr;
}

GVariant* StatusNotifierWatcher::ItemProperty(const std::string& item,
                                              const char* name) {
  g_autoptr(GVariant) reply =
      Call(item, "org.freedesktop.DBus.Properties", "Get",
           g_variant_new("(ss)", kItemInterface, name));
  if (!reply) {
    return nullptr;
  }
  GVariant* value = nullptr;
  // Get wraps the value in a variant, hence "(v)". Unpacking gives a reference of its own, which
  // outlives the reply and passes to the caller.
  g_variant_get(reply, "(v)", &value);
  return value;
}

GVariant* StatusNotifierWatcher::Call(const std::string& destination,
                                      const char* interface,
                                      const char* method,
                                      GVariant* parameters) {
  // The item answers from this same main loop: wait for it there.
  std::optional<GVariant*> reply;
  // The optional tells two states apart: empty while no answer has come, and holding null once the
  // call has failed. Waiting on the pointer alone would never end for a failed call. The timeout
  // of -1 is GDBus's default.
  g_dbus_connection_call(
      service_.connection(), destination.c_str(), kItemPath, interface, method,
      parameters, nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr,
      [](GObject* connection, GAsyncResult* result, gpointer data) {
        g_autoptr(GError) error = nullptr;
        GVariant* answer = g_dbus_connection_call_finish(
            G_DBUS_CONNECTION(connection), result, &error);
        if (!answer) {
          // Marks the test as failed but does not stop it; the null stored next ends the wait, and
          // the caller sees it.
          ADD_FAILURE() << error->message;
        }
        *static_cast<std::optional<GVariant*>*>(data) = answer;
      },
      &reply);
  EXPECT_TRUE(RunUntil([&] { return reply.has_value(); }));
  return reply.value_or(nullptr);
}

void StatusNotifierWatcher::Called(const BusCall& call) {
  GDBusConnection* connection = service_.connection();
  const char* service = nullptr;
  g_variant_get(call.parameters, "(&s)", &service);
  // RegisterStatusNotifierHost only gets the empty reply at the end: the host flag changes through
  // SetHostRegistered alone.
  if (std::string_view(call.method) == "RegisterStatusNotifierItem") {
    // An item may name itself by its bus name or by its object path.
    const std::string item = service[0] == '/' ? call.sender : service;
    // Only the bus name is kept: "/StatusNotifierItem" sent by ":1.42" is listed as ":1.42". Call
    // uses kItemPath whatever path was given.
    items_.push_back(item);
    // The handler also runs if the name has no owner when the watch begins, so an item that left
    // right after registering does not stay listed.
    item_watches_.push_back(g_bus_watch_name_on_connection(
        connection, item.c_str(), G_BUS_NAME_WATCHER_FLAGS_NONE, nullptr,
        [](GDBusConnection* connection, const char* name, gpointer data) {
          auto* self = static_cast<StatusNotifierWatcher*>(data);
          std::erase(self->items_, name);
          // Also called when the watcher's own connection closes.
          if (connection && !g_dbus_connection_is_closed(connection)) {
            g_dbus_connection_emit_signal(connection, nullptr, kPath,
                                          kInterface,
                                          "StatusNotifierItemUnregistered",
                                          g_variant_new("(s)", name), nullptr);
          }
        },
        this, nullptr));
    // Sent after the item is listed, so a client that reads the property in response finds it
    // there.
    g_dbus_connection_emit_signal(connection, nullptr, kPath, kInterface,
                                  "StatusNotifierItemRegistered",
                                  g_variant_new("(s)", item.c_str()), nullptr);
  }
  g_dbus_method_invocation_return_value(call.invocation, nullptr);
}

GVariant* StatusNotifierWatcher::Property(const char* property) const {
  const std::string_view name = property;
  if (name == "IsStatusNotifierHostRegistered") {
    return g_variant_new_boolean(host_);
  }
  if (name == "ProtocolVersion") {
    return g_variant_new_int32(0);
  }
  // What remains is RegisteredStatusNotifierItems, the third property in the XML. The builder is
  // given the type "as" because an empty list has no element to take a type from.
  GVariantBuilder items;
  g_variant_builder_init(&items, G_VARIANT_TYPE("as"));
  for (const std::string& item : items_) {
    g_variant_builder_add(&items, "s", item.c_str());
  }
  return g_variant_builder_end(&items);
}

}  // namespace test_support
