/*
 * Three launcher rules are checked as plain functions of their arguments: the hit code for a
 * point, whether a message is dropped, and whether a channel gets a desktop entry. The tests share
 * no state, and each goes through a small table or list of values.
 */
#include "launcher/launcher_rules.h"

#include <gtest/gtest.h>

#include <optional>

namespace launcher {
namespace {

using platform::HitCode;
using platform::Message;

TEST(LauncherHitTestTest, BandsAndCaption) {
  struct Case {
    int x;
    int y;
    // No value means that the point gets no hit code, which differs from kCaption.
    std::optional<HitCode> code;
  };
  for (const platform::Rect window :
       {platform::Rect{360, 125, 1134, 691},
        // A monitor left of and above the primary one.
        platform::Rect{-1500, -800, 1134, 691}}) {
    const int l = window.left;
    const int t = window.top;
    // One past the last column: with left 360 and width 1134, r is 1494, so 1491 is still caption
    // and the right band starts at 1492.
    const int r = l + window.width;
    const int b = t + window.height;
    // The bands have no outer edge here: a point 40 beyond the corner is still kBottomRight, and
    // one 50 above the window is kRight if it lies in that band's columns.
    const Case cases[] = {
        {l, t, HitCode::kCaption},
        {l + 500, t + 300, HitCode::kCaption},
        {r - 3, b - 3, HitCode::kCaption},
        {r - 2, b - 2, HitCode::kBottomRight},
        {r + 40, b + 40, HitCode::kBottomRight},
        {r - 2, t, HitCode::kRight},
        {r - 1, t - 50, HitCode::kRight},
        {l, b - 2, HitCode::kBottom},
        {l - 50, b - 1, HitCode::kBottom},
        {l - 1, t, std::nullopt},
        {l, t - 1, std::nullopt},
    };
    for (const Case& c : cases) {
      EXPECT_EQ(LauncherHitTest(c.x, c.y, window), c.code)
          << c.x << "," << c.y << " in window at " << l << "," << t;
    }
  }
}

TEST(LauncherFilterTest, DropsCtrlNAndRightClicksInsideThePage) {
  using Kind = Message::Kind;
  struct Case {
    Message message;
    bool inside_page;
    bool dropped;
  };
  // Ctrl+N is dropped inside the page or not, while the right-button and context-menu messages are
  // dropped only inside it.
  const Case cases[] = {
      {{Kind::kKeyDown, nullptr, 'N', true}, false, true},
      {{Kind::kKeyDown, nullptr, 'N', true}, true, true},
      {{Kind::kKeyDown, nullptr, 'N', false}, true, false},
      {{Kind::kKeyDown, nullptr, 'B', true}, true, false},
      {{Kind::kKeyDown, nullptr, 0x74, true}, true, false},
      {{Kind::kRightButtonDown, nullptr, 0, false}, true, true},
      {{Kind::kRightButtonDoubleClick, nullptr, 0, false}, true, true},
      {{Kind::kContextMenu, nullptr, 0x5D, false}, true, true},
      {{Kind::kRightButtonDown, nullptr, 0, false}, false, false},
      {{Kind::kContextMenu, nullptr, 0x5D, false}, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LauncherDropsMessage(c.message, c.inside_page), c.dropped)
        << static_cast<int>(c.message.kind) << " key " << c.message.key
        << " inside " << c.inside_page;
  }
}

TEST(MakesDesktopEntryTest, EveryChannelButTwo) {
  for (const std::int32_t channel : {0, 15, 116, 9999}) {
    EXPECT_TRUE(MakesDesktopEntry(channel)) << channel;
  }
  for (const std::int32_t channel : {40, 134}) {
    EXPECT_FALSE(MakesDesktopEntry(channel)) << channel;
  }
}

}  // namespace
}  // namespace launcher
