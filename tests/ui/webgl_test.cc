// WebGL under the renderer set-up the client picks for this machine: a page
// gets a context, and what it draws reaches the screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/support/browser_host.h"
#include "tests/support/main_loop.h"
#include "tests/support/page_server.h"
#include "tests/support/screen_capture.h"

namespace {

using test_support::BrowserHost;
using test_support::HtmlPage;
using test_support::PageServer;

// Clears a WebGL canvas that fills the page to pure green, and says in its
// title whether it got a context.
constexpr char kWebGlBody[] = R"(
<style>html,body{margin:0;height:100%;overflow:hidden}
canvas{display:block;width:100%;height:100%}</style>
<canvas id="gl"></canvas>
<script>
const canvas = document.getElementById('gl');
const gl = canvas.getContext('webgl');
if (gl) {
  gl.clearColor(0, 1, 0, 1);
  gl.clear(gl.COLOR_BUFFER_BIT);
}
document.title = gl ? 'webgl ' + gl.getParameter(gl.VERSION) : 'no webgl';
</script>)";

TEST(WebGlTest, PageGetsAContextAndItsDrawingShows) {
  PageServer server;
  server.Page("/gl", HtmlPage("", kWebGlBody));
  BrowserHost host;
  ASSERT_TRUE(host.Load(server.Url("/gl")));
  EXPECT_TRUE(host.Evaluate("document.title").starts_with("webgl WebGL"))
      << host.Evaluate("document.title");

  const auto [x, y] = test_support::ScreenOrigin(host.view());
  const int centre_x = x + gtk_widget_get_allocated_width(host.view()) / 2;
  const int centre_y = y + gtk_widget_get_allocated_height(host.view()) / 2;
  // The page draws once; the engine shows it in its own time.
  ASSERT_TRUE(test_support::RunUntil([&] {
    return test_support::ScreenColorAt(centre_x, centre_y) == 0x00FF00;
  })) << test_support::SaveScreenshot("webgl");
}

}  // namespace
