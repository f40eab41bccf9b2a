// The hand-off between the two real windows, in the real engine, with pages
// served from 127.0.0.1: what the game server receives, which window shows,
// and where the hidden launcher ends.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/GameForm.h"
#include "launcher/EnterForm.h"
#include "platform/application.h"
#include "tests/support/desktop/screen_capture.h"
#include "tests/support/main_loop.h"
#include "tests/support/page_server.h"

namespace {

using test_support::PageResponse;
using test_support::PageServer;
using test_support::RunUntil;
using test_support::ServedRequest;

// A channel with no row: the launcher loads no log-in page of its own.
constexpr std::int32_t kChannel = 9999;

class HandOffTest : public testing::Test {
 protected:
  void SetUp() override {
    launcher_ = std::make_unique<TForm1>();
    Form1 = launcher_.get();
    launcher_->StateForTesting().channel_id = kChannel;
    game_ = std::make_unique<TForm2>();
    Form2 = game_.get();
    launcher_->DoCreate();
    game_->DoCreate();
    // As the application does for every window before it runs.
    gtk_widget_realize(GTK_WIDGET(launcher_->window()));
    gtk_widget_realize(GTK_WIDGET(game_->window()));
    launcher_->Show();
  }

  void TearDown() override {
    g_signal_handlers_disconnect_by_data(game_->window(), this);
    platform::Application::Get().SetOnMessage(nullptr);
    game_.reset();
    launcher_.reset();
    Form1 = nullptr;
    Form2 = nullptr;
  }

  // Shows `html` as the log-in page, from `/login`, with a session cookie,
  // then submits its form.
  void SubmitLogInForm(const std::string& html) {
    PageResponse login;
    login.body = html;
    login.headers = {{"Set-Cookie", "sid=abc; Path=/"}};
    server_.Route("/login", login);
    launcher_->WebBrowser1.Navigate(server_.Url("/login"));
    ASSERT_TRUE(RunUntil([&] {
      return launcher_->WebBrowser1.LocationURL() == server_.Url("/login") &&
             !launcher_->WebBrowser1.Busy();
    }));
    launcher_->RunScript("document.forms[0].submit()");
  }

  void WatchGameWindowMaps() {
    g_signal_connect(
        game_->window(), "map", G_CALLBACK(+[](GtkWidget*, gpointer self) {
          auto* test = static_cast<HandOffTest*>(self);
          test->launcher_shown_at_map_.push_back(test->launcher_->Visible());
        }),
        this);
  }

  std::optional<ServedRequest> WaitForGameRequest() {
    RunUntil([&] { return server_.LastRequestTo("/game").has_value(); });
    return server_.LastRequestTo("/game");
  }

  // Once the game page has loaded, the launcher has handed over for good:
  // hidden, on a blank page that stays (not stopped back to the log-in page,
  // which would run on), and the game window shows the game.
  void ExpectHandedOver(const std::string& game_address) {
    EXPECT_TRUE(launcher_->StateForTesting().game_started);
    EXPECT_TRUE(
        RunUntil([&] { return !launcher_->Visible() && game_->Visible(); }));
    EXPECT_TRUE(game_->GameLoaded);
    EXPECT_EQ(game_->ChannelId, kChannel);
    EXPECT_TRUE(RunUntil([&] {
      return !launcher_->WebBrowser1.Busy() && !game_->WebBrowser1.Busy();
    }));
    EXPECT_EQ(launcher_->WebBrowser1.LocationURL(), "about:blank");
    EXPECT_EQ(game_->WebBrowser1.LocationURL(), game_address);
  }

  PageServer server_;
  std::unique_ptr<TForm1> launcher_;
  std::unique_ptr<TForm2> game_;
  // Whether the launcher was shown each time the game window mapped, from
  // WatchGameWindowMaps on.
  std::vector<bool> launcher_shown_at_map_;
};

// A log-in form that POSTs to a hand-off address: the game server gets the
// same body and content type, with the site's cookies, at the address cut
// at the 19th character.
TEST_F(HandOffTest, FormPostReachesTheGameServerWithItsBody) {
  server_.Page("/game", "<title>Game</title>");
  SubmitLogInForm("<form method=post action='client://loadgame|" +
                  server_.Url("/game?windowsize=max") +
                  "'><input name=player value='Ayla &amp; Co'>"
                  "<input name=realm value='\xE7\x81\xB0'></form>");

  const std::optional<ServedRequest> served = WaitForGameRequest();
  ASSERT_TRUE(served);
  EXPECT_EQ(served->method, "POST");
  EXPECT_EQ(served->query, "windowsize=max");
  EXPECT_EQ(served->body, "player=Ayla+%26+Co&realm=%E7%81%B0");
  EXPECT_EQ(served->Header("Content-Type"),
            "application/x-www-form-urlencoded");
  EXPECT_THAT(served->Header("Cookie").value_or(""),
              testing::HasSubstr("sid=abc"));
  ExpectHandedOver(server_.Url("/game?windowsize=max"));
  EXPECT_TRUE(game_->IsMaximized);
}

// "openmode=1" sends the whole address, as a plain navigation: the form's
// body stays behind.
TEST_F(HandOffTest, OpenModeHandsOverTheWholeAddressWithoutABody) {
  server_.Page("/game", "<title>Game</title>");
  SubmitLogInForm("<form method=post action='" +
                  server_.Url("/game?openmode=12") +
                  "'><input name=player value=x></form>");

  const std::optional<ServedRequest> served = WaitForGameRequest();
  ASSERT_TRUE(served);
  EXPECT_EQ(served->method, "GET");
  EXPECT_EQ(served->query, "openmode=12");
  EXPECT_EQ(served->body, "");
  ExpectHandedOver(server_.Url("/game?openmode=12"));
  // Only the log-in page went to the server before the game.
  EXPECT_EQ(server_.RequestsTo("/login").size(), 1u);
}

// Should a hand-off address ever complete in the launcher (the engine asks
// about every navigation first, so only a launcher that was not asked sees
// one), the game still starts, by its address alone.
TEST_F(HandOffTest, HandOffAddressThatCompletesStillStartsTheGame) {
  server_.Page("/game", "<title>Game</title>");
  launcher_->WebBrowser1.OnBeforeNavigate2 = nullptr;
  launcher_->WebBrowser1.Navigate("client://loadgame|" + server_.Url("/game"));

  const std::optional<ServedRequest> served = WaitForGameRequest();
  ASSERT_TRUE(served);
  EXPECT_EQ(served->method, "GET");
  ExpectHandedOver(server_.Url("/game"));
}

// The game window never shows beside the log-in page: the launcher has
// hidden when it maps.
TEST_F(HandOffTest, GameWindowShowsOnceTheLauncherHasHidden) {
  server_.Page("/game", "<title>Game</title>");
  WatchGameWindowMaps();
  SubmitLogInForm("<form method=post action='client://loadgame|" +
                  server_.Url("/game") + "'></form>");

  ASSERT_TRUE(WaitForGameRequest());
  ExpectHandedOver(server_.Url("/game"));
  EXPECT_EQ(launcher_shown_at_map_, std::vector<bool>{false});
}

// A game server that is slow to answer: the game window shows, loading, in
// the launcher's place without waiting for it; the log-in page, ended, starts
// no second game meanwhile; the game shows when it comes.
TEST_F(HandOffTest, SlowGameServerGetsTheWindowLoadingAndOneGame) {
  server_.Page("/game", "<title>Game</title>");
  server_.Hold("/game");
  SubmitLogInForm("<form method=post action='client://loadgame|" +
                  server_.Url("/game") + "'></form>");
  ASSERT_TRUE(WaitForGameRequest());
  launcher_->WebBrowser1.Navigate("client://loadgame|" + server_.Url("/game2"));

  EXPECT_TRUE(
      RunUntil([&] { return !launcher_->Visible() && game_->Visible(); }));
  EXPECT_TRUE(server_.Holding("/game"));
  EXPECT_FALSE(game_->WebBrowser1.Visible());
  server_.Release("/game");
  ExpectHandedOver(server_.Url("/game"));
  EXPECT_TRUE(server_.RequestsTo("/game2").empty());
  EXPECT_EQ(server_.RequestsTo("/game").size(), 1u);
}

// A game that sizes its canvas once, from its first script, fills the game
// view: the page starts at the view's size, not at none. The player sees the
// canvas's colour up to the view's far corner.
TEST_F(HandOffTest, GamePageStartsAtTheViewsSize) {
  constexpr std::uint32_t kCanvasColour = 0x2a9d4b;
  server_.Page(
      "/game",
      "<body style='margin:0;overflow:hidden'><canvas></canvas>"
      "<script>"
      "const canvas = document.querySelector('canvas');"
      "canvas.width = innerWidth; canvas.height = innerHeight;"
      "const context = canvas.getContext('2d');"
      "context.fillStyle = '#2a9d4b';"
      "context.fillRect(0, 0, canvas.width, canvas.height);"
      "new Image().src = '/viewport?' + innerWidth + 'x' + innerHeight;"
      "</script>");
  // The size the game view has when it is asked for the game page: the page
  // may run before any later size reaches it.
  GtkWidget* view = game_->WebBrowser1.widget();
  std::vector<int> widths_at_request;
  const auto record = +[](GObject* view, GParamSpec*, gpointer widths) {
    static_cast<std::vector<int>*>(widths)->push_back(
        gtk_widget_get_allocated_width(GTK_WIDGET(view)));
  };
  g_signal_connect(view, "notify::uri", G_CALLBACK(record), &widths_at_request);
  SubmitLogInForm("<form method=post action='client://loadgame|" +
                  server_.Url("/game") +
                  "'><input name=player value=x></form>");

  ASSERT_TRUE(
      RunUntil([&] { return server_.LastRequestTo("/viewport").has_value(); }));
  g_signal_handlers_disconnect_by_data(view, &widths_at_request);
  const int width = gtk_widget_get_allocated_width(view);
  const int height = gtk_widget_get_allocated_height(view);
  EXPECT_THAT(
      widths_at_request,
      testing::AllOf(testing::Not(testing::IsEmpty()), testing::Each(width)));
  EXPECT_EQ(server_.LastRequestTo("/viewport")->query,
            std::to_string(width) + "x" + std::to_string(height));
  const auto [left, top] = desktop::ScreenOrigin(view);
  EXPECT_TRUE(desktop::WaitForScreenColor(left + width - 3, top + height - 3,
                                          kCanvasColour))
      << desktop::SaveScreenshot("hand_off_viewport");
}

}  // namespace
