// The Wayland lane's pointer and keyboard: commands to the session's input
// helper (tests/support/wayland/virtual_input.cc), each answered once the
// compositor has the events.
#ifndef TESTS_SUPPORT_WAYLAND_VIRTUAL_INPUT_CLIENT_H_
#define TESTS_SUPPORT_WAYLAND_VIRTUAL_INPUT_CLIENT_H_

#include <string>

namespace test_support {

// Sends one command ("move X Y", "click left", "key F5", "type TEXT"...)
// and waits for its answer; whether the helper played it.
bool VirtualInput(const std::string& command);

}  // namespace test_support

#endif  // TESTS_SUPPORT_WAYLAND_VIRTUAL_INPUT_CLIENT_H_
