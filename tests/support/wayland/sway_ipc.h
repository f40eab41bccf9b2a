// Questions and commands to the Wayland lane's compositor, through swaymsg.
#ifndef TESTS_SUPPORT_WAYLAND_SWAY_IPC_H_
#define TESTS_SUPPORT_WAYLAND_SWAY_IPC_H_

#include <json-glib/json-glib.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/gobject_ptr.h"

namespace test_support {

// What swaymsg with `arguments` answers; nothing when it fails, and then
// `why` says what went wrong.
std::optional<std::string> Swaymsg(std::vector<const char*> arguments,
                                   std::string& why);

// sway's answer to `swaymsg -r ARGUMENTS...`, parsed; null, and a failure of
// the test, when swaymsg fails or answers no JSON.
platform::GObjectPtr<JsonParser> SwayJson(std::vector<const char*> arguments);

}  // namespace test_support

#endif  // TESTS_SUPPORT_WAYLAND_SWAY_IPC_H_
