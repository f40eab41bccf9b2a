#ifndef TESTS_SUPPORT_EVENTUALLY_H_
#define TESTS_SUPPORT_EVENTUALLY_H_

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <type_traits>

#include "tests/support/main_loop.h"

namespace test_support {

// How long a check of the screen waits before it fails. It only bounds a test
// that fails: a passing check ends as soon as its condition holds.
inline constexpr int kScreenTimeoutMs = 15000;
// The bound for a new window's first page, fonts and shaders loaded on the
// way: on a machine busy with many other jobs that alone may take longer.
inline constexpr int kFirstPaintTimeoutMs = 40000;

// Runs the main loop until `read()` gives a value that `matcher` accepts, and
// fails with what the last read gave. Every check of what the player sees or
// gets after an action (pixels, geometry, focus, windows, page state) goes
// through this: the screen and the engine change asynchronously, so one read
// after waiting for something else sees whichever state the race left.
//
//   EXPECT_TRUE(Eventually([&] { return ScreenRect(view); }, Eq(expected)));
template <typename Read, typename Matcher>
testing::AssertionResult Eventually(Read&& read,
                                    const Matcher& matcher,
                                    int timeout_ms = kScreenTimeoutMs) {
  using Value = std::decay_t<decltype(read())>;
  const testing::Matcher<const Value&> accepts =
      testing::SafeMatcherCast<const Value&>(matcher);
  std::optional<Value> last;
  const bool held = RunUntil(
      [&] {
        last.emplace(read());
        return accepts.Matches(*last);
      },
      timeout_ms);
  if (held) {
    return testing::AssertionSuccess();
  }
  std::ostringstream expected;
  accepts.DescribeTo(&expected);
  testing::StringMatchResultListener why;
  accepts.MatchAndExplain(*last, &why);
  testing::AssertionResult failure = testing::AssertionFailure();
  failure << "waited " << timeout_ms << " ms for a value that "
          << expected.str() << "; last saw " << testing::PrintToString(*last);
  if (!why.str().empty()) {
    failure << ", " << why.str();
  }
  return failure;
}

}  // namespace test_support

#endif  // TESTS_SUPPORT_EVENTUALLY_H_
