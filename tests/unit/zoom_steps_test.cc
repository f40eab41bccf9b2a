#include "browser/model/zoom_steps.h"

#include <gtest/gtest.h>

#include <vector>

namespace browser {
namespace {

// X keysyms of the keys a player zooms with, and of others.
constexpr unsigned kPlus = 0x2b;
constexpr unsigned kMinus = 0x2d;
constexpr unsigned kZero = 0x30;
constexpr unsigned kEqual = 0x3d;
constexpr unsigned kKeypadAdd = 0xffab;
constexpr unsigned kKeypadSubtract = 0xffad;
constexpr unsigned kKeypadZero = 0xffb0;
constexpr unsigned kUnderscore = 0x5f;
constexpr unsigned kLetterA = 0x61;
constexpr unsigned kOne = 0x31;

TEST(ZoomStepsTest, ControlWithTheBrowsersKeysZooms) {
  struct Case {
    unsigned keysym;
    bool control;
    bool alt;
    ZoomChange change;
  };
  const Case cases[] = {
      {kPlus, true, false, ZoomChange::kIn},
      {kEqual, true, false, ZoomChange::kIn},
      {kKeypadAdd, true, false, ZoomChange::kIn},
      {kMinus, true, false, ZoomChange::kOut},
      {kKeypadSubtract, true, false, ZoomChange::kOut},
      {kZero, true, false, ZoomChange::kReset},
      {kKeypadZero, true, false, ZoomChange::kReset},
      // Without Ctrl the keys are the game's, the keypad's too.
      {kPlus, false, false, ZoomChange::kNone},
      {kEqual, false, false, ZoomChange::kNone},
      {kKeypadAdd, false, false, ZoomChange::kNone},
      {kMinus, false, false, ZoomChange::kNone},
      {kZero, false, false, ZoomChange::kNone},
      {kKeypadZero, false, false, ZoomChange::kNone},
      // With Alt they are another short-cut.
      {kPlus, true, true, ZoomChange::kNone},
      {kZero, true, true, ZoomChange::kNone},
      // Other keys with Ctrl are the page's.
      {kUnderscore, true, false, ZoomChange::kNone},
      {kLetterA, true, false, ZoomChange::kNone},
      {kOne, true, false, ZoomChange::kNone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ZoomChangeForKey(c.keysym, c.control, c.alt), c.change)
        << std::hex << c.keysym << " ctrl " << c.control << " alt " << c.alt;
  }
}

TEST(ZoomStepsTest, StepsRunFromHalfToThreeTimesAndResetToOne) {
  const std::vector<double> steps = {0.5,  0.67, 0.75, 0.8, 0.9, 1.0, 1.1,
                                     1.25, 1.5,  1.75, 2.0, 2.5, 3.0};
  std::vector<double> up = {0.5};
  while (up.size() < steps.size() + 1) {
    up.push_back(ZoomLevelAfter(up.back(), ZoomChange::kIn));
  }
  // At the top it stays there.
  EXPECT_EQ(up.back(), 3.0);
  up.pop_back();
  EXPECT_EQ(up, steps);

  std::vector<double> down = {3.0};
  while (down.size() < steps.size() + 1) {
    down.push_back(ZoomLevelAfter(down.back(), ZoomChange::kOut));
  }
  EXPECT_EQ(down.back(), 0.5);
  down.pop_back();
  EXPECT_EQ(down, std::vector<double>(steps.rbegin(), steps.rend()));

  for (const double level : {0.5, 1.0, 1.75, 3.0}) {
    EXPECT_EQ(ZoomLevelAfter(level, ZoomChange::kReset), 1.0) << level;
    EXPECT_EQ(ZoomLevelAfter(level, ZoomChange::kNone), level) << level;
  }
}

// A level between two steps (set by other means, or off by rounding) goes
// to the next step in the direction asked for, never past it.
TEST(ZoomStepsTest, ALevelOffTheStepsGoesToTheNextStep) {
  EXPECT_EQ(ZoomLevelAfter(1.0000000001, ZoomChange::kIn), 1.1);
  EXPECT_EQ(ZoomLevelAfter(1.0999999999, ZoomChange::kIn), 1.25);
  EXPECT_EQ(ZoomLevelAfter(1.0999999999, ZoomChange::kOut), 1.0);
  EXPECT_EQ(ZoomLevelAfter(1.2, ZoomChange::kIn), 1.25);
  EXPECT_EQ(ZoomLevelAfter(1.2, ZoomChange::kOut), 1.1);
  EXPECT_EQ(ZoomLevelAfter(0.2, ZoomChange::kIn), 0.5);
  EXPECT_EQ(ZoomLevelAfter(0.2, ZoomChange::kOut), 0.5);
  EXPECT_EQ(ZoomLevelAfter(5.0, ZoomChange::kOut), 3.0);
  EXPECT_EQ(ZoomLevelAfter(5.0, ZoomChange::kIn), 3.0);
}

TEST(ZoomStepsTest, WheelNotchesStepAndTouchpadScrollsAddUp) {
  struct Case {
    const char* name;
    std::vector<double> deltas;
    std::vector<ZoomChange> changes;
  };
  using enum ZoomChange;
  const Case cases[] = {
      {"notches", {-1, -1, 1}, {kIn, kIn, kOut}},
      {"a fast spin is one step an event", {-3, 2}, {kIn, kOut}},
      {"a swipe up", {-0.4, -0.4, -0.4, -0.4}, {kNone, kNone, kIn, kNone}},
      {"a swipe down", {0.5, 0.5, 0.25}, {kNone, kOut, kNone}},
      {"a turn back starts again", {-0.6, 0.6, 0.6}, {kNone, kNone, kOut}},
      {"sideways", {0, 0}, {kNone, kNone}},
  };
  for (const Case& c : cases) {
    WheelZoom wheel;
    std::vector<ZoomChange> changes;
    for (const double delta : c.deltas) {
      changes.push_back(wheel.OnScroll(delta));
    }
    EXPECT_EQ(changes, c.changes) << c.name;
  }
}

}  // namespace
}  // namespace browser
