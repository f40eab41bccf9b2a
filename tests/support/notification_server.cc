/*
 * Answers desktop notification calls over D-Bus and keeps what they ask for, so that a test can
 * compare it. The bus service passes its calls to one handler, which chooses the answer by method
 * name. A notification joins the list before its caller gets the reply, so a caller that has its
 * id can count on the entry being there.
 */
#include "tests/support/notification_server.h"

#include <string_view>

namespace test_support {

namespace {

constexpr char kName[] = "org.freedesktop.Notifications";
constexpr char kPath[] = "/org/freedesktop/Notifications";

// The argument types here must agree with the format strings in Called, both for reading Notify's
// parameters and for building the replies.
constexpr char kXml[] = R"(
<node>
  <interface name='org.freedesktop.Notifications'>
    <method name='Notify'>
      <arg name='app_name' type='s' direction='in'/>
      <arg name='replaces_id' type='u' direction='in'/>
      <arg name='app_icon' type='s' direction='in'/>
      <arg name='summary' type='s' direction='in'/>
      <arg name='body' type='s' direction='in'/>
      <arg name='actions' type='as' direction='in'/>
      <arg name='hints' type='a{sv}' direction='in'/>
      <arg name='expire_timeout' type='i' direction='in'/>
      <arg name='id' type='u' direction='out'/>
    </method>
    <method name='GetCapabilities'>
      <arg name='capabilities' type='as' direction='out'/>
    </method>
    <method name='GetServerInformation'>
      <arg name='name' type='s' direction='out'/>
      <arg name='vendor' type='s' direction='out'/>
      <arg name='version' type='s' direction='out'/>
      <arg name='spec_version' type='s' direction='out'/>
    </method>
  </interface>
</node>)";

}  // namespace

void PrintTo(const Notification& notification, std::ostream* os) {
  *os << "{" << notification.application << ": \"" << notification.summary
      << "\", \"" << notification.body << "\"}";
}

NotificationServer::NotificationServer()
    : service_(kName, kPath, kXml, [this](const BusCall& call) {
        Called(call);
      }) {}

void NotificationServer::Called(const BusCall& call) {
  const std::string_view name = call.method;
  if (name == "GetCapabilities") {
    const char* capabilities[] = {"body", nullptr};
    g_dbus_method_invocation_return_value(call.invocation,
                                          g_variant_new("(^as)", capabilities));
  } else if (name == "GetServerInformation") {
    g_dbus_method_invocation_return_value(
        call.invocation,
        g_variant_new("(ssss)", "stand-in", "tests", "1", "1.2"));
  } else {
    const char* application = nullptr;
    const char* summary = nullptr;
    const char* body = nullptr;
    // The & formats borrow the strings from the call's parameters, so they are copied into the
    // list before the reply gives up the invocation. The null places skip arguments, replaces_id
    // among them: a replacement becomes a further entry.
    g_variant_get(call.parameters, "(&su&s&s&s@as@a{sv}i)", &application,
                  nullptr, nullptr, &summary, &body, nullptr, nullptr, nullptr);
    notifications_.push_back({application, summary, body});
    // The id is the new length of the list: 1 for the first notification, so never 0.
    g_dbus_method_invocation_return_value(
        call.invocation,
        g_variant_new("(u)", static_cast<guint32>(notifications_.size())));
  }
}

}  // namespace test_support
