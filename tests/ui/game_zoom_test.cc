// The game page's zoom for real: keys and the wheel from xdotool, the page's
// own report of its viewport from the real engine.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/support/page_probe.h"
#include "tests/ui/game_play_fixture.h"

namespace game_test {
namespace {

// A game page that counts the zoom keys and Ctrl-wheel turns it sees, and
// keeps them for itself while `keep` is set (a map that zooms on its own).
constexpr char kZoomPage[] = R"(<!DOCTYPE html>
<html><head><title>Game %d</title></head>
<body style="margin:0;background:#123456">
<script>
window.keep = false;
window.zoomKeys = 0;
window.wheels = 0;
addEventListener('keydown', e => {
  if (!e.ctrlKey || !['=', '+', '-', '0'].includes(e.key)) return;
  ++zoomKeys;
  if (keep) e.preventDefault();
});
addEventListener('wheel', e => {
  if (!e.ctrlKey) return;
  ++wheels;
  if (keep) e.preventDefault();
}, {passive: false});
</script></body></html>)";

class GameZoomTest : public GameKeysTest {
 protected:
  GameZoomTest() { ServeAsGame(kZoomPage); }

  void SetUp() override {
    GameKeysTest::SetUp();
    StartGame();
    // The page's width at 100 %, in CSS pixels: the view's.
    width_ = ScreenRect(View()).width;
    ASSERT_TRUE(ShowsZoom(1.0));
    PointAt(ScreenRect(View()).left + 200, ScreenRect(View()).top + 200);
  }

  // Turns the wheel one notch with Ctrl held; `up` zooms in.
  static void CtrlWheel(bool up) {
    Xdotool(std::string("keydown ctrl click ") + (up ? "4" : "5") +
            " keyup ctrl");
  }

  // Waits until the page reports the viewport of the zoom `level`: its
  // width in CSS pixels is the view's divided by the level.
  testing::AssertionResult ShowsZoom(double level) {
    const int expected = static_cast<int>(std::lround(width_ / level));
    return Eventually(
        [&] { return std::stoi("0" + Page("innerWidth")); },
        testing::AllOf(testing::Ge(expected - 1), testing::Le(expected + 1)));
  }

  int width_ = 0;
};

// Every way a browser zooms takes one step of its zoom, up to 300 % and
// down to 50 %, and Ctrl+0 goes back to 100 %; the page sees every key.
TEST_F(GameZoomTest, KeysAndTheWheelStepThroughTheBrowsersZoom) {
  struct Step {
    const char* input;
    double level;
  };
  const Step steps[] = {
      {"ctrl+equal", 1.1},       {"ctrl+plus", 1.25},  {"ctrl+KP_Add", 1.5},
      {"wheel up", 1.75},        {"ctrl+equal", 2.0},  {"ctrl+equal", 2.5},
      {"ctrl+equal", 3.0},       {"ctrl+equal", 3.0},  {"ctrl+minus", 2.5},
      {"ctrl+KP_Subtract", 2.0}, {"wheel down", 1.75}, {"ctrl+0", 1.0},
      {"ctrl+minus", 0.9},       {"wheel down", 0.8},  {"ctrl+minus", 0.75},
      {"ctrl+minus", 0.67},      {"ctrl+minus", 0.5},  {"ctrl+minus", 0.5},
      {"ctrl+0", 1.0},
  };
  int keys = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.input);
    const std::string input = step.input;
    if (input.starts_with("wheel")) {
      CtrlWheel(input == "wheel up");
    } else {
      Xdotool("key " + input);
      ++keys;
    }
    ASSERT_TRUE(ShowsZoom(step.level));
  }
  EXPECT_EQ(Page("zoomKeys"), std::to_string(keys));
}

// F5 loads the game again at the zoom the player chose.
TEST_F(GameZoomTest, RefreshKeepsTheZoom) {
  Xdotool("key ctrl+equal");
  ASSERT_TRUE(ShowsZoom(1.1));
  Xdotool("key F5");
  ASSERT_TRUE(WaitForLoad(2));
  EXPECT_TRUE(ShowsZoom(1.1));
}

// A page that handles Ctrl and the wheel, or a zoom key, itself and
// prevents its default keeps it: nothing zooms. Once the page lets them
// through again, the next one takes one step from 100 %.
TEST_F(GameZoomTest, APageThatKeepsItsZoomInputKeepsItsZoom) {
  Page("keep = true");
  CtrlWheel(true);
  CtrlWheel(true);
  ASSERT_TRUE(Eventually([&] { return Page("wheels"); }, testing::Ne("0")));
  Page("keep = false; wheels = 0");
  CtrlWheel(false);
  ASSERT_TRUE(Eventually([&] { return Page("wheels"); }, testing::Eq("1")));
  EXPECT_TRUE(ShowsZoom(0.9));
  EXPECT_TRUE(Eventually([&] { return test_support::ZoomLevel(View()); },
                         testing::DoubleEq(0.9)));

  Xdotool("key ctrl+0");
  ASSERT_TRUE(ShowsZoom(1.0));
  Page("keep = true; zoomKeys = 0");
  Xdotool("key ctrl+equal ctrl+plus");
  ASSERT_TRUE(Eventually([&] { return Page("zoomKeys"); }, testing::Eq("2")));
  Page("keep = false");
  Xdotool("key ctrl+minus");
  EXPECT_TRUE(ShowsZoom(0.9));
  EXPECT_TRUE(Eventually([&] { return test_support::ZoomLevel(View()); },
                         testing::DoubleEq(0.9)));
}

}  // namespace
}  // namespace game_test
