#ifndef TESTS_SUPPORT_MAIN_LOOP_H_
#define TESTS_SUPPORT_MAIN_LOOP_H_

#include <functional>

namespace test_support {

// Runs the GLib main loop until `done` holds or `timeout_ms` passes; returns
// whether `done` held. The timeout only bounds a test that fails: tests wait
// for conditions, never for a time.
bool RunUntil(const std::function<bool()>& done, int timeout_ms = 15000);

}  // namespace test_support

#endif  // TESTS_SUPPORT_MAIN_LOOP_H_
