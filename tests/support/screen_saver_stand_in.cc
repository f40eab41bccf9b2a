#include "tests/support/screen_saver_stand_in.h"

#include <string_view>

namespace test_support {

namespace {

constexpr char kName[] = "org.freedesktop.ScreenSaver";
constexpr char kPath[] = "/org/freedesktop/ScreenSaver";

constexpr char kXml[] = R"(
<node>
  <interface name='org.freedesktop.ScreenSaver'>
    <method name='Inhibit'>
      <arg name='application_name' type='s' direction='in'/>
      <arg name='reason_for_inhibit' type='s' direction='in'/>
      <arg name='cookie' type='u' direction='out'/>
    </method>
    <method name='UnInhibit'>
      <arg name='cookie' type='u' direction='in'/>
    </method>
  </interface>
</node>)";

}  // namespace

const GDBusInterfaceVTable ScreenSaverStandIn::kVTable = {OnMethodCall,
                                                          nullptr,
                                                          nullptr,
                                                          {}};

ScreenSaverStandIn::ScreenSaverStandIn()
    : service_(kName, kPath, kXml, kVTable, this) {}

void ScreenSaverStandIn::OnMethodCall(GDBusConnection*,
                                      const char*,
                                      const char*,
                                      const char*,
                                      const char* method,
                                      GVariant* parameters,
                                      GDBusMethodInvocation* invocation,
                                      gpointer data) {
  auto* self = static_cast<ScreenSaverStandIn*>(data);
  if (std::string_view(method) == "Inhibit") {
    const char* application = nullptr;
    const char* reason = nullptr;
    g_variant_get(parameters, "(&s&s)", &application, &reason);
    const guint32 cookie = ++self->last_cookie_;
    self->calls_.push_back(std::string("Inhibit ") + application + " " +
                           reason + " " + std::to_string(cookie));
    g_dbus_method_invocation_return_value(invocation,
                                          g_variant_new("(u)", cookie));
    return;
  }
  guint32 cookie = 0;
  g_variant_get(parameters, "(u)", &cookie);
  self->calls_.push_back("UnInhibit " + std::to_string(cookie));
  g_dbus_method_invocation_return_value(invocation, nullptr);
}

}  // namespace test_support
