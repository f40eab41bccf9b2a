#ifndef TESTS_SUPPORT_MAIN_LOOP_H_
#define TESTS_SUPPORT_MAIN_LOOP_H_

#include <functional>

namespace test_support {

// Runs the GLib main loop until `done` holds or `timeout_ms` passes; returns
// whether `done` held.
bool RunUntil(const std::function<bool()>& done, int timeout_ms = 15000);

// Runs the main loop for `ms` milliseconds.
void RunFor(int ms);

}  // namespace test_support

#endif  // TESTS_SUPPORT_MAIN_LOOP_H_
