/*
 * Takes a test from a served log-in page through a click on it to the window that follows. The
 * constructor routes the game page; ClickLogInPage then routes the log-in page, starts the client
 * and clicks, and StartGame goes on from there to the game window. The two Expect methods pick up
 * after the click and end the client by closing a window. The caller holds the client in its own
 * optional, so it lives on after these calls return.
 */
#include "tests/e2e/hand_off_fixture.h"

#include <vector>

#include "browser/model/html_escape.h"
#include "tests/support/desktop/desktop.h"

namespace e2e {

std::string WholePage(const std::string& element) {
  // An element fills the page through the class `all`, so one passed in without that class keeps
  // its own size and a click in the middle may miss it.
  return "<title>Log in</title><style>html,body{margin:0;height:100%}"
         ".all{position:fixed;left:0;top:0;width:100%;height:100%;border:0;"
         "margin:0;padding:0;display:block;background:#3366cc}</style>" +
         element;
}

std::string WholePageLink(const std::string& href) {
  // Escaped because a quote in the address would end the attribute, and an ampersand in a query
  // could be read as an entity.
  return WholePage("<a class=all href=\"" + browser::HtmlEscape(href) +
                   "\"></a>");
}

std::string HandOff(const std::string& game_path_and_query) {
  return std::string("client://loadgame|") + kGame + game_path_and_query;
}

HandOffFixture::HandOffFixture() {
  test_support::PageResponse game;
  game.body = kGamePage;
  server_.Route("/game", game);
}

void HandOffFixture::ServeLogInPage(const std::string& html,
                                    const std::string& content_type) {
  test_support::PageResponse login;
  login.content_type = content_type;
  login.body = html;
  login.headers = {{"Set-Cookie", "sid=abc; Path=/"}};
  server_.Route("/login", login);
}

void HandOffFixture::TypeAddress(const std::string& launcher,
                                 const std::string& address) {
  desktop::ClickAt(launcher, kAddressBoxX, kAddressBoxY);
  // Selects the old address, so that the typed one replaces it.
  desktop::PressKeys("ctrl+a");
  desktop::TypeText(address);
  desktop::ClickAt(launcher, kGoX, kGoY);
}

std::string HandOffFixture::ClickLogInPage(std::optional<Client>& client,
                                           const std::string& login_page,
                                           const std::string& content_type) {
  // The page has to be routed before the client starts and asks for it.
  ServeLogInPage(login_page, content_type);
  client.emplace();
  const std::string launcher = WaitForLauncher();
  // EXPECT and not ASSERT: gtest's ASSERT returns without a value, which a method that returns a
  // string cannot do.
  EXPECT_FALSE(launcher.empty());
  EXPECT_TRUE(ShowsLogInPage(launcher));
  ClickPage(launcher);
  return launcher;
}

void HandOffFixture::ClickPage(const std::string& launcher) {
  desktop::ClickAt(launcher, kPanelLeft + kPanelWidth / 2,
                   kPanelTop + kPanelHeight / 2);
}

std::string HandOffFixture::StartGame(std::optional<Client>& client,
                                      const std::string& hand_off) {
  const std::string launcher = ClickLogInPage(client, WholePageLink(hand_off));
  const std::string game = WaitForGameWindow(launcher);
  EXPECT_TRUE(ShowsGamePageColour(game, kGameColour));
  return game;
}

void HandOffFixture::ExpectGameShownThenExit(
    Client& client,
    const std::string& launcher,
    std::optional<std::uint32_t> game_colour) {
  const std::string game = WaitForGameWindow(launcher);
  // ASSERT leaves this method only; the calling test runs on.
  ASSERT_FALSE(game.empty());
  if (game_colour) {
    EXPECT_TRUE(ShowsGamePageColour(game, *game_colour));
  }
  EXPECT_FALSE(desktop::IsVisible(launcher));
  ASSERT_TRUE(CloseGameWindow(game));
  EXPECT_EQ(client.WaitForExit(), 0);
}

void HandOffFixture::ExpectLauncherOnlyThenExit(Client& client,
                                                const std::string& launcher) {
  // Comparing the whole list fails both when the launcher has gone and when a second window stands
  // beside it.
  EXPECT_EQ(desktop::Windows("^Zerikath$", true),
            std::vector<std::string>{launcher});
  desktop::ClickAt(launcher, kCloseX, kCloseY);
  EXPECT_EQ(client.WaitForExit(), 0);
}

}  // namespace e2e
