#include "game/game_hit_test.h"

#include <gtest/gtest.h>

#include <optional>

namespace game {
namespace {

using platform::HitCode;

TEST(GameHitTestTest, EveryRuleInOrder) {
  struct Case {
    int dx;  // From the window's left edge.
    int dy;  // From its top edge.
    std::optional<HitCode> restored;
    std::optional<HitCode> maximised;
  };
  constexpr int W = 1000;
  constexpr int H = 620;
  const Case cases[] = {
      // Corners, the three pixels nearest each corner on both axes.
      {W - 2, H - 2, HitCode::kBottomRight, HitCode::kBottomRight},
      {W + 5, H + 5, HitCode::kBottomRight, HitCode::kBottomRight},
      {0, H - 1, HitCode::kBottomLeft, HitCode::kBottomLeft},
      {2, H - 2, HitCode::kBottomLeft, HitCode::kBottomLeft},
      {0, 0, HitCode::kTopLeft, HitCode::kTopLeft},
      {2, 2, HitCode::kTopLeft, HitCode::kTopLeft},
      {W - 1, 0, HitCode::kTopRight, HitCode::kTopRight},
      {W - 2, 2, HitCode::kTopRight, HitCode::kTopRight},
      // Sides.
      {W - 2, 300, HitCode::kRight, HitCode::kRight},
      {W - 1, 3, HitCode::kRight, HitCode::kRight},
      {500, H - 2, HitCode::kBottom, HitCode::kBottom},
      {3, H - 1, HitCode::kBottom, HitCode::kBottom},
      {0, 300, HitCode::kLeft, HitCode::kLeft},
      {2, 3, HitCode::kLeft, HitCode::kLeft},
      // Top: the row below the uppermost resizes, the uppermost moves.
      {3, 1, HitCode::kTop, HitCode::kTop},
      {500, 2, HitCode::kTop, HitCode::kTop},
      {500, 0, HitCode::kCaption, std::nullopt},
      {3, 0, HitCode::kCaption, std::nullopt},
      {500, 30, HitCode::kCaption, std::nullopt},
      {500, 31, std::nullopt, std::nullopt},
      {500, 300, std::nullopt, std::nullopt},
      // Left of or above the window: a corner or side, or nothing.
      {-1, -1, HitCode::kTopLeft, HitCode::kTopLeft},
      {W + 3, -4, HitCode::kTopRight, HitCode::kTopRight},
      {-1, 300, std::nullopt, std::nullopt},
      {-1, 700, HitCode::kBottomLeft, HitCode::kBottomLeft},
      {500, -1, std::nullopt, std::nullopt},
  };
  for (const platform::Rect window :
       {platform::Rect{100, 50, W, H},
        // A monitor left of and above the primary one.
        platform::Rect{-1700, -900, W, H}}) {
    for (const Case& c : cases) {
      const int x = window.left + c.dx;
      const int y = window.top + c.dy;
      EXPECT_EQ(GameHitTest(x, y, window, false), c.restored)
          << "restored at +" << c.dx << ",+" << c.dy << " of " << window.left
          << "," << window.top;
      EXPECT_EQ(GameHitTest(x, y, window, true), c.maximised)
          << "maximised at +" << c.dx << ",+" << c.dy << " of " << window.left
          << "," << window.top;
    }
  }
}

}  // namespace
}  // namespace game
