// Questions and commands from a test to the Wayland lane's sway.
#ifndef TESTS_SUPPORT_WAYLAND_SWAY_JSON_H_
#define TESTS_SUPPORT_WAYLAND_SWAY_JSON_H_

#include <json-glib/json-glib.h>

#include <string>

#include "platform/gobject_ptr.h"
#include "tests/support/wayland/sway_ipc.h"

namespace test_support {

// sway's answer to `request`, parsed; null, and a failure of the test, when
// sway cannot be reached or answers no JSON.
platform::GObjectPtr<JsonParser> AskSway(SwayRequest request,
                                         const std::string& payload = {});

// Runs one of sway's commands ("[con_id=4] focus"); whether sway did it (a
// failure of the test when not).
bool SwayCommand(const std::string& command);

}  // namespace test_support

#endif  // TESTS_SUPPORT_WAYLAND_SWAY_JSON_H_
