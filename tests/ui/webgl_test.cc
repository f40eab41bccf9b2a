// WebGL under the renderer set-up the client picks for this machine: a page
// in a plain view gets a context, and what it draws reaches the screen; the
// game view offers WebGL or refuses it as the client chooses for the
// machine, or as the player says with ZERIKATH_WEBGL, and a game that
// needs WebGL and one that falls back to a 2D canvas each get what a player
// sees.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "browser/model/renderer_settings.h"
#include "browser/renderer_setup.h"
#include "tests/support/browser_host.h"
#include "tests/support/desktop/screen_capture.h"
#include "tests/support/main_loop.h"
#include "tests/support/page_server.h"
#include "tests/support/screen_colours.h"
#include "tests/ui/game_window_fixture.h"

namespace {

using test_support::BrowserHost;
using test_support::PageServer;

constexpr char kFullPageCanvas[] =
    "<style>html,body{margin:0;height:100%;overflow:hidden}"
    "canvas{display:block;width:100%;height:100%}</style>"
    "<canvas id='field'></canvas>";

// Waits until the middle of `view` shows `rgb` on screen.
testing::AssertionResult ShowsInTheMiddle(GtkWidget* view, std::uint32_t rgb) {
  const auto [x, y] = desktop::ScreenOrigin(view);
  const int centre_x = x + gtk_widget_get_allocated_width(view) / 2;
  const int centre_y = y + gtk_widget_get_allocated_height(view) / 2;
  std::uint32_t seen = 0;
  // The page draws once; the engine shows it in its own time.
  if (test_support::RunUntil([&] {
        seen = desktop::ScreenColorAt(centre_x, centre_y);
        return seen == rgb;
      })) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure()
         << "the middle shows " << test_support::ColourName(seen) << ", not "
         << test_support::ColourName(rgb) << "; "
         << desktop::SaveScreenshot("webgl");
}

// A game that draws with WebGL only: green where it has it; refused, it
// says so on red, as such games do.
const std::string kWebGlOnlyGame = std::string(kFullPageCanvas) + R"(
<script>
const gl = document.getElementById('field').getContext('webgl');
if (gl) {
  gl.clearColor(0, 1, 0, 1);
  gl.clear(gl.COLOR_BUFFER_BIT);
} else {
  document.body.style.background = '#cc0000';
  document.getElementById('field').remove();
  document.body.append('This game needs WebGL.');
}
document.title = gl ? 'webgl' : 'no webgl';
</script>)";

// A plain view, as the launcher's and the pop-ups' are, keeps the engine's
// default: WebGL, and its drawing on screen.
TEST(WebGlTest, PageGetsAContextAndItsDrawingShows) {
  PageServer server;
  server.Page("/gl", kWebGlOnlyGame);
  BrowserHost host;
  ASSERT_TRUE(host.Load(server.Url("/gl")));
  EXPECT_EQ(host.Evaluate("document.title"), "webgl");
  EXPECT_TRUE(ShowsInTheMiddle(host.view(), 0x00FF00));
}

// A game that asks for WebGL first and draws on a 2D canvas where it is
// refused, as the common 2D engines do: blue with WebGL, yellow on the
// canvas.
const std::string kFallingBackGame = std::string(kFullPageCanvas) + R"(
<script>
const field = document.getElementById('field');
const gl = field.getContext('webgl');
if (gl) {
  gl.clearColor(0, 0, 1, 1);
  gl.clear(gl.COLOR_BUFFER_BIT);
} else {
  const canvas = field.getContext('2d');
  canvas.fillStyle = '#ffff00';
  canvas.fillRect(0, 0, field.width, field.height);
}
document.title = gl ? 'webgl' : 'canvas';
</script>)";

// The player's ZERIKATH_WEBGL, or none.
class GameWebGlTest : public game_test::GameWindowTest,
                      public testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    GameWindowTest::SetUp();
    if (GetParam()) {
      g_setenv(browser::kWebGlVariable, GetParam(), TRUE);
    }
    server_.Page("/webgl-only", kWebGlOnlyGame);
    server_.Page("/falling-back", kFallingBackGame);
  }

  void TearDown() override {
    g_unsetenv(browser::kWebGlVariable);
    GameWindowTest::TearDown();
  }

  // Whether the game view should offer WebGL here: the player's word, or
  // the client's rule for this machine.
  static bool Offered() {
    return GetParam() ? std::string(GetParam()) == "1"
                      : browser::GameViewOffersWebGl(
                            browser::ReadGraphicsFacts(), std::nullopt);
  }
};

TEST_P(GameWebGlTest, GamesGetWhatTheGameViewOffers) {
  const bool offered = Offered();
  RecordProperty("webgl", offered ? "offered" : "refused");
  CreateAndShow();

  form_->LoadGame(15, server_.Url("/webgl-only"));
  ASSERT_TRUE(WaitForGame(offered ? "webgl" : "no webgl"));
  EXPECT_TRUE(ShowsInTheMiddle(View(), offered ? 0x00FF00 : 0xCC0000));

  form_->LoadGame(15, server_.Url("/falling-back"));
  ASSERT_TRUE(WaitForGame(offered ? "webgl" : "canvas"));
  EXPECT_TRUE(ShowsInTheMiddle(View(), offered ? 0x0000FF : 0xFFFF00));
}

INSTANTIATE_TEST_SUITE_P(PlayersChoice,
                         GameWebGlTest,
                         testing::Values(nullptr, "1", "0"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return info.param ? std::string("ZerikathWebGl") +
                                                   info.param
                                             : std::string("TheClients");
                         });

}  // namespace
