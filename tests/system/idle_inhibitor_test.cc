// Keeping the screen awake over a session bus of the test's own, against
// stand-ins for the desktop portal and the screen saver: which one is
// asked, and how each is let go of.
#include "platform/idle_inhibitor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/bus_service.h"
#include "tests/support/main_loop.h"
#include "tests/support/screen_saver_stand_in.h"

namespace {

using test_support::RunUntil;
using testing::ElementsAre;

constexpr char kPortalXml[] = R"(
<node>
  <interface name='org.freedesktop.portal.Inhibit'>
    <method name='Inhibit'>
      <arg name='window' type='s' direction='in'/>
      <arg name='flags' type='u' direction='in'/>
      <arg name='options' type='a{sv}' direction='in'/>
      <arg name='handle' type='o' direction='out'/>
    </method>
  </interface>
</node>)";
constexpr char kRequestXml[] = R"(
<node>
  <interface name='org.freedesktop.portal.Request'>
    <method name='Close'/>
  </interface>
</node>)";

// The desktop portal's Inhibit, as the session bus shows it. Each call's
// request is where the portal puts it, named after the caller and the
// call's token; it notes "Inhibit FLAGS REASON" with the request, and
// "Close" on a request. A portal that hangs makes the request and never
// answers.
class PortalStandIn {
 public:
  explicit PortalStandIn(bool answers)
      : answers_(answers),
        service_("org.freedesktop.portal.Desktop",
                 "/org/freedesktop/portal/desktop",
                 kPortalXml,
                 [this](const test_support::BusCall& call) { Inhibit(call); }) {
  }
  PortalStandIn(const PortalStandIn&) = delete;
  PortalStandIn& operator=(const PortalStandIn&) = delete;
  ~PortalStandIn() {
    for (GDBusMethodInvocation* call : unanswered_) {
      g_dbus_method_invocation_return_dbus_error(
          call, "org.freedesktop.DBus.Error.Failed", "the portal ended");
    }
  }

  // What it was asked, each with the request it was about.
  const std::vector<std::string>& Calls() const { return calls_; }

 private:
  void Inhibit(const test_support::BusCall& call) {
    guint32 flags = 0;
    g_autoptr(GVariant) options = nullptr;
    g_variant_get(call.parameters, "(&su@a{sv})", nullptr, &flags, &options);
    const char* reason = "";
    const char* token = "";
    g_variant_lookup(options, "reason", "&s", &reason);
    g_variant_lookup(options, "handle_token", "&s", &token);
    std::string caller = call.sender + 1;
    std::replace(caller.begin(), caller.end(), '.', '_');
    const std::string request =
        "/org/freedesktop/portal/desktop/request/" + caller + "/" + token;
    service_.Export(
        request.c_str(), kRequestXml,
        [this](const test_support::BusCall& call) {
          calls_.push_back(std::string(call.method) + " " + call.path);
          g_dbus_method_invocation_return_value(call.invocation, nullptr);
        });
    calls_.push_back("Inhibit " + std::to_string(flags) + " " + reason + " " +
                     request);
    if (answers_) {
      g_dbus_method_invocation_return_value(
          call.invocation, g_variant_new("(o)", request.c_str()));
    } else {
      unanswered_.push_back(call.invocation);
    }
  }

  const bool answers_;
  std::vector<std::string> calls_;
  std::vector<GDBusMethodInvocation*> unanswered_;
  test_support::BusService service_;
};

const char kInhibit[] = "Inhibit 8 Playing Zerikath ";

// A bus of its own: no other test's stand-ins are on it, and no desktop's.
class IdleInhibitorTest : public testing::Test {
 protected:
  ~IdleInhibitorTest() override { g_object_unref(bus_); }
  void SetUp() override { g_test_dbus_up(bus_); }
  void TearDown() override { g_test_dbus_down(bus_); }

  GTestDBus* const bus_ = g_test_dbus_new(G_TEST_DBUS_NONE);
};

std::string RequestOf(const std::string& call) {
  return call.substr(call.rfind(' ') + 1);
}

// Where a portal answers, it holds the inhibition, and letting go ends the
// request it made; the screen saver is not asked.
TEST_F(IdleInhibitorTest, ThePortalFirst) {
  PortalStandIn portal(true);
  test_support::ScreenSaverStandIn screen_saver;
  platform::IdleInhibitor inhibitor("Zerikath", "Playing Zerikath");
  inhibitor.Inhibit();
  ASSERT_TRUE(RunUntil([&] { return portal.Calls().size() == 1; }));
  const std::string request = RequestOf(portal.Calls()[0]);
  EXPECT_EQ(portal.Calls()[0], kInhibit + request);
  inhibitor.Release();
  EXPECT_TRUE(RunUntil([&] { return portal.Calls().size() == 2; }));
  EXPECT_THAT(portal.Calls(),
              ElementsAre(kInhibit + request, "Close " + request));
  EXPECT_THAT(screen_saver.Calls(), testing::IsEmpty());
}

// A portal that does not answer within a second leaves it to the screen
// saver; the request the portal may still make is ended at once. Released
// for an ending process, the word is on its way when that returns.
TEST_F(IdleInhibitorTest, TheScreenSaverWhereNoPortalAnswers) {
  PortalStandIn portal(false);
  test_support::ScreenSaverStandIn screen_saver;
  platform::IdleInhibitor inhibitor("Zerikath", "Playing Zerikath");
  inhibitor.Inhibit();
  ASSERT_TRUE(RunUntil([&] { return screen_saver.Calls().size() == 1; }));
  EXPECT_THAT(screen_saver.Calls(),
              ElementsAre("Inhibit Zerikath Playing Zerikath 1"));
  ASSERT_TRUE(RunUntil([&] { return portal.Calls().size() == 2; }));
  const std::string request = RequestOf(portal.Calls()[0]);
  EXPECT_THAT(portal.Calls(),
              ElementsAre(kInhibit + request, "Close " + request));

  inhibitor.ReleaseNow();
  EXPECT_TRUE(RunUntil([&] { return screen_saver.Calls().size() == 2; }));
  EXPECT_THAT(
      screen_saver.Calls(),
      ElementsAre("Inhibit Zerikath Playing Zerikath 1", "UnInhibit 1"));
}

}  // namespace
