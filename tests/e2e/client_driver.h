#ifndef TESTS_E2E_CLIENT_DRIVER_H_
#define TESTS_E2E_CLIENT_DRIVER_H_

#include <gtest/gtest.h>

#include <glib.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/rect.h"
#include "tests/support/desktop/desktop.h"
#include "tests/support/desktop/screen_capture.h"
#include "tests/support/page_server.h"
#include "tests/support/screen_colours.h"

// Drives a built client from outside, as a player would: its process, its
// windows on the desktop (tests/support/desktop/desktop.h), what the screen
// shows.
namespace e2e {

// The port the loopback channel's table names.
inline constexpr int kChannelPort = 47615;
// Where the launcher shows its page, and the colour it gives every page.
inline constexpr int kPanelLeft = 370;
inline constexpr int kPanelTop = 195;
inline constexpr int kPanelWidth = 675;
inline constexpr int kPanelHeight = 360;
inline constexpr std::uint32_t kPageColour = 0x0e0905;
// The launcher's close button, in its window.
inline constexpr int kCloseX = 1050 + 18;
inline constexpr int kCloseY = 60 + 18;
// The address box and its Go button of channel 0, in the launcher.
inline constexpr int kAddressBoxX = 120 + 180;
inline constexpr int kAddressBoxY = 584 + 10;
inline constexpr int kGoX = 492 + 40;
inline constexpr int kGoY = 582 + 12;
// The log-in page ClientTest serves covers itself in this colour, so the
// screen tells when it shows.
inline constexpr std::uint32_t kLogInColour = 0x3366cc;
inline constexpr char kLogInPage[] =
    "<title>Log in</title><body>log in<div style='position:fixed;left:0;"
    "top:0;right:0;bottom:0;background:#3366cc'></div></body>";

// The client as a child process whose end the test can wait for.
class Client {
 public:
  // `environment`: NAME=VALUE entries to set, NAME entries to unset.
  explicit Client(const std::vector<std::string>& environment = {},
                  const char* executable = ZERIKATH_LOOPBACK_CLIENT,
                  const std::vector<std::string>& arguments = {});
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;
  ~Client();

  // Waits for the process to end; its exit code, the negated signal that
  // ended it, or nothing.
  std::optional<int> WaitForExit();
  bool Running() const { return !status_.has_value(); }
  void Signal(int signal);

 private:
  GPid pid_ = 0;
  std::optional<int> status_;
};

// Waits until `launcher` has gone and the game window, the one visible window
// whose name matches `title`, shows; returns the game window, or "" after
// failing with what it last saw.
std::string WaitForGameWindow(const std::string& launcher,
                              const std::string& title = "^Zerikath$");
// Waits until exactly one window whose name matches `title` shows; returns
// it, or "" after failing with what it last saw. (On Wayland a window shown
// again is a new one in the compositor's tree: it is looked for anew.)
std::string WaitForOneWindow(const std::string& title = "^Zerikath$");
// Waits until the middle of the game window's page shows `rgb`.
testing::AssertionResult ShowsGamePageColour(const std::string& game,
                                             std::uint32_t rgb);
// Where the screen shows the caption button that shows `picture` in the
// title bar of a game window at `place`, if it does.
std::optional<desktop::ScreenPoint> FindCaptionButton(
    const desktop::Geometry& place,
    const char* picture);
// Clicks the game window's caption button that shows `picture` once it
// shows; whether it did. And its close button.
bool ClickCaptionButton(const std::string& game, const char* picture);
bool CloseGameWindow(const std::string& game);

// A window at `bounds` where the client places its windows; else at their
// size, wherever the compositor put it.
testing::Matcher<desktop::Geometry> Placed(const platform::Rect& bounds);

// A loopback client's test: the channel's pages served on kChannelPort,
// kLogInPage at /login unless the test routes another.
class ClientTest : public testing::Test {
 protected:
  ClientTest();
  void SetUp() override;

  // Waits for the launcher to show and draw its artwork; returns its window.
  std::string WaitForLauncher();
  bool WaitForRequest(const std::string& path);
  // What the launcher's page area shows on screen.
  test_support::AreaColours PageArea(const std::string& window);
  // Waits until the launcher's page area shows the loading placeholder.
  testing::AssertionResult ShowsPlaceholder(const std::string& window);
  // Waits until the launcher's page area shows `rgb` in its middle.
  testing::AssertionResult ShowsPageColour(const std::string& window,
                                           std::uint32_t rgb);
  testing::AssertionResult ShowsLogInPage(const std::string& window) {
    return ShowsPageColour(window, kLogInColour);
  }

  test_support::PageServer server_;
};

}  // namespace e2e

#endif  // TESTS_E2E_CLIENT_DRIVER_H_
