#include "game/game_window_geometry.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using platform::Rect;

TEST(GameWindowGeometryTest, CreationAndLayoutsFollowTheWorkArea) {
  struct Case {
    Rect work_area;
    Size created;
    Rect restored;
    Rect maximised;
  };
  const Case cases[] = {
      {{0, 0, 1920, 1040},
       {1536, 832},
       {192, 104, 1536, 832},
       {0, 0, 1920, 1040}},
      // Four fifths of the height is below the minimum.
      {{0, 0, 1366, 728}, {1092, 600}, {137, 64, 1092, 600}, {0, 0, 1366, 728}},
      // Smaller than the minimum: the window sticks out evenly.
      {{0, 0, 800, 560}, {800, 600}, {0, -20, 800, 600}, {0, 0, 800, 600}},
      {{0, 0, 640, 480}, {800, 600}, {-80, -60, 800, 600}, {0, 0, 800, 600}},
      // A panel on the left and one on the top: both layouts keep clear.
      {{64, 28, 1856, 1052},
       {1484, 841},
       {250, 133, 1484, 841},
       {64, 28, 1856, 1052}},
      {{48, 30, 800, 560}, {800, 600}, {48, 10, 800, 600}, {48, 30, 800, 600}},
      // A primary monitor right of another one.
      {{-1280, 0, 1280, 1024},
       {1024, 819},
       {-1152, 102, 1024, 819},
       {-1280, 0, 1280, 1024}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.work_area.left << "," << c.work_area.top << " "
                 << c.work_area.width << "x" << c.work_area.height);
    EXPECT_EQ(RestoredSize(c.work_area), c.created);
    EXPECT_EQ(RestoredBounds(c.work_area), c.restored);
    EXPECT_EQ(MaximisedBounds(c.work_area), c.maximised);
  }
}

// The 32-bit float scale must agree with four fifths rounded down for every
// length a screen can have.
TEST(GameWindowGeometryTest, RestoreScaleIsFourFifthsRoundedDown) {
  for (int length = 1; length <= 16384; ++length) {
    const Size size = RestoredSize({0, 0, length, length});
    ASSERT_EQ(size.width, std::max(length * 4 / 5, kMinimumWidth)) << length;
    ASSERT_EQ(size.height, std::max(length * 4 / 5, kMinimumHeight)) << length;
  }
}

TEST(GameWindowGeometryTest, WindowModes) {
  const Rect work_area = {10, 20, 1920, 1040};
  const Rect restored = {202, 124, 1536, 832};
  const Rect maximised = work_area;
  struct Case {
    int mode;
    bool was_maximized;
    WindowModeChange change;
  };
  const Case cases[] = {
      {0, false, {false, restored}},
      {0, true, {false, restored}},
      {1, false, {true, maximised}},
      {1, true, {true, maximised}},
      {2, false, {true, maximised}},
      {2, true, {false, restored}},
      // Unknown modes move nothing and keep the layout.
      {3, false, {false, std::nullopt}},
      {-1, true, {true, std::nullopt}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChangeWindowMode(c.mode, c.was_maximized, work_area), c.change)
        << "mode " << c.mode << " from maximised " << c.was_maximized;
  }
}

TEST(GameWindowGeometryTest, FrameLayout) {
  struct Case {
    Size window;
    FrameLayout layout;
  };
  const Case cases[] = {
      {{1000, 620},
       {{2, 2, 996, 30},
        {0, 0, 867, 30},
        {867, 0, 124, 30},
        {2, 32, 996, 586}}},
      {{800, 600},
       {{2, 2, 796, 30},
        {0, 0, 667, 30},
        {667, 0, 124, 30},
        {2, 32, 796, 566}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LayOutFrame(c.window), c.layout) << c.window.width;
  }
}

}  // namespace
}  // namespace game
