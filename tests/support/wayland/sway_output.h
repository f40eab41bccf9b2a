// The Wayland lane's output as sway has it, and at twice its density for the
// tests that need a screen of scale 2.
#ifndef TESTS_SUPPORT_WAYLAND_SWAY_OUTPUT_H_
#define TESTS_SUPPORT_WAYLAND_SWAY_OUTPUT_H_

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace test_support {

struct SwayOutput {
  std::string name;
  // Its mode, in device pixels.
  int width = 0;
  int height = 0;
  int scale = 1;

  bool operator==(const SwayOutput&) const = default;
};

void PrintTo(const SwayOutput& output, std::ostream* os);

// While it lives, the session's one output has twice its pixels each way at
// scale 2: the same room in logical pixels at twice the density. Lane tests
// hold the compositor to themselves, so no other test sees the change.
class DoubleDensityOutput {
 public:
  DoubleDensityOutput();
  DoubleDensityOutput(const DoubleDensityOutput&) = delete;
  DoubleDensityOutput& operator=(const DoubleDensityOutput&) = delete;
  // Puts the output back as it was.
  ~DoubleDensityOutput();

  // Whether sway runs the output at twice the density and the toolkit knows.
  const testing::AssertionResult& ready() const { return ready_; }

 private:
  SwayOutput original_;
  testing::AssertionResult ready_ = testing::AssertionFailure();
};

}  // namespace test_support

#endif  // TESTS_SUPPORT_WAYLAND_SWAY_OUTPUT_H_
