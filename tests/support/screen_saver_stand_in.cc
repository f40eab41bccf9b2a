/*
 * Answers Inhibit and UnInhibit on the bus and writes each down as a line of text. The service
 * hands a call to Called, which adds the line before it replies, so a caller that has its answer
 * finds the call already listed.
 */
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

ScreenSaverStandIn::ScreenSaverStandIn()
    : service_(kName, kPath, kXml, [this](const BusCall& call) {
        Called(call);
      }) {}

void ScreenSaverStandIn::Called(const BusCall& call) {
  if (std::string_view(call.method) == "Inhibit") {
    const char* application = nullptr;
    const char* reason = nullptr;
    // "&s" lends the strings out of the parameters; the line below copies them, and nothing is to
    // be freed.
    g_variant_get(call.parameters, "(&s&s)", &application, &reason);
    // Counted up before use, so the first cookie is 1.
    const guint32 cookie = ++last_cookie_;
    calls_.push_back(std::string("Inhibit ") + application + " " + reason +
                     " " + std::to_string(cookie));
    g_dbus_method_invocation_return_value(call.invocation,
                                          g_variant_new("(u)", cookie));
    return;
  }
  // The XML declares no third method, so this is UnInhibit. Its cookie is noted as given, whether
  // or not it was handed out.
  guint32 cookie = 0;
  g_variant_get(call.parameters, "(u)", &cookie);
  calls_.push_back("UnInhibit " + std::to_string(cookie));
  g_dbus_method_invocation_return_value(call.invocation, nullptr);
}

}  // namespace test_support
