#ifndef TESTS_E2E_HAND_OFF_FIXTURE_H_
#define TESTS_E2E_HAND_OFF_FIXTURE_H_

#include <cstdint>
#include <optional>
#include <string>

#include "tests/e2e/client_driver.h"

// A loopback client whose log-in page hands the game over: the pages that
// ask for the game, and the steps from the log-in page's click to the game
// window.
namespace e2e {

// The game page covers itself in this colour.
inline constexpr std::uint32_t kGameColour = 0x22aa44;
inline constexpr char kGamePage[] =
    "<title>Game</title><body style='margin:0;background:#22aa44'>game"
    "</body>";
// Where the loopback channel's game lives.
inline constexpr char kGame[] = "http://127.0.0.1:47615/game";

// A log-in page that is nothing but `element`, in the log-in colour over
// the whole page, so that a click anywhere on the page hits it.
std::string WholePage(const std::string& element);
std::string WholePageLink(const std::string& href);

// The hand-off address of the loopback game with `game_path_and_query`.
std::string HandOff(const std::string& game_path_and_query);

class HandOffFixture : public ClientTest {
 protected:
  HandOffFixture();

  // Serves `html` as the log-in page, with a session cookie.
  void ServeLogInPage(const std::string& html, const std::string& content_type);

  void TypeAddress(const std::string& launcher, const std::string& address);

  // Starts the client on `login_page` and clicks the page once it shows;
  // returns the launcher.
  std::string ClickLogInPage(
      std::optional<Client>& client,
      const std::string& login_page,
      const std::string& content_type = "text/html; charset=utf-8");

  void ClickPage(const std::string& launcher);

  // Starts the client on a log-in page that hands the game over by
  // `hand_off`; the game window once it shows the game.
  std::string StartGame(std::optional<Client>& client,
                        const std::string& hand_off);

  // The game window shows, with the game page if `game_colour` is given, and
  // the launcher has gone; then the game window's close button ends the
  // client with status 0.
  void ExpectGameShownThenExit(
      Client& client,
      const std::string& launcher,
      std::optional<std::uint32_t> game_colour = kGameColour);

  // Once the launcher shows the page the click led to, the launcher still
  // shows, and no other window of the client: a hand-off would have hidden
  // it before that page came. Its close button ends the client with status
  // 0.
  void ExpectLauncherOnlyThenExit(Client& client, const std::string& launcher);
};

}  // namespace e2e

#endif  // TESTS_E2E_HAND_OFF_FIXTURE_H_
