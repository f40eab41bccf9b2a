// Several accounts at once: demo clients started with profiles of their
// own, against one demo portal, as a player who plays two accounts does. The
// portal's request log is the witness of who each game greets: the game
// page's load beacon names its player.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <gdk/gdkx.h>
#include <gio/gdesktopappinfo.h>
#include <glib.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/client_driver.h"
#include "tests/e2e/demo_screen.h"
#include "tests/support/child_process.h"
#include "tests/support/desktop/screen_capture.h"
#include "tests/support/desktop/x_input.h"
#include "tests/support/eventually.h"

namespace e2e {
namespace {

using test_support::ChildProcess;
using test_support::Eventually;
using test_support::kFirstPaintTimeoutMs;
using testing::ElementsAre;
using testing::Gt;
using testing::IsEmpty;
using testing::Not;

// The name the windows of `profile`'s client have. The dash between the
// two is not ASCII, and xdotool's pattern may be read in any locale.
std::string TitleOf(const std::string& profile) {
  return "^Zerikath .+ " + profile + "$";
}

std::vector<std::string> ProfileArguments(const std::string& profile) {
  return {"--profile", profile};
}

// The environment a dock gives a program it starts: a startup-notification
// id carrying the time of the player's click, now.
std::vector<std::string> StartedFromADock() {
  // The server tells its time in the event of a property change, which a
  // window of our own must ask for.
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_widget_add_events(window, GDK_PROPERTY_CHANGE_MASK);
  gtk_widget_realize(window);
  const guint32 now = gdk_x11_get_server_time(gtk_widget_get_window(window));
  gtk_widget_destroy(window);
  return {"DESKTOP_STARTUP_ID=dock-1-test_TIME" + std::to_string(now)};
}

std::string ActiveWindow() {
  std::string window = desktop::Output("xdotool getactivewindow");
  window.erase(std::remove(window.begin(), window.end(), '\n'), window.end());
  return window;
}

// The top-level window of the two that the window manager stacks higher:
// the one raised last. Nothing while it stacks neither.
std::string UpperOf(const std::string& a, const std::string& b) {
  // The client windows, bottom first: "... # 0x1a00007, 0x1c00007".
  const std::string list =
      desktop::Output("xprop -root _NET_CLIENT_LIST_STACKING");
  const auto position = [&](const std::string& window) {
    char hex[32];
    g_snprintf(hex, sizeof hex, "0x%lx", std::stoul(window));
    const std::size_t at = list.find(std::string(hex) + ",");
    return at != std::string::npos ? at : list.find(std::string(hex) + "\n");
  };
  const std::size_t at_a = position(a);
  const std::size_t at_b = position(b);
  if (at_a == std::string::npos || at_b == std::string::npos) {
    return "";
  }
  return at_a > at_b ? a : b;
}

class ClientProfilesTest : public testing::Test {
 protected:
  ClientProfilesTest() : portal_({ZERIKATH_DEMO_PORTAL}) {
    EXPECT_TRUE(
        portal_.WaitForLine("Zerikath demo portal: http://127.0.0.1:47620/"));
  }

  std::unique_ptr<Client> Start(
      const std::vector<std::string>& arguments,
      const std::vector<std::string>& environment = {}) {
    return std::make_unique<Client>(environment, ZERIKATH_DEMO_CLIENT,
                                    arguments);
  }

  // Waits until the one visible window named `title` that is not in
  // `known` shows the demo's log-in or play button; returns it, or "".
  std::string WaitForLauncher(const std::string& title,
                              const std::vector<std::string>& known = {}) {
    std::string launcher;
    EXPECT_TRUE(Eventually(
        [&] {
          launcher.clear();
          for (const std::string& window : desktop::Windows(title, true)) {
            if (std::find(known.begin(), known.end(), window) == known.end()) {
              launcher = window;
            }
          }
          return launcher;
        },
        Not(IsEmpty())));
    if (launcher.empty()) {
      return "";
    }
    EXPECT_TRUE(Eventually([&] { return LogInButton(launcher).count; },
                           Gt(2000), kFirstPaintTimeoutMs))
        << desktop::SaveScreenshot("profiles_no_log_in_button");
    return launcher;
  }

  // How many game pages have greeted `player` so far.
  int Greetings(const std::string& player) const {
    const std::string beacon = "/beacon?page=game&event=load&player=" + player;
    return static_cast<int>(
        std::count_if(portal_.lines().begin(), portal_.lines().end(),
                      [&](const std::string& line) {
                        return line.ends_with(beacon) ||
                               line.find(beacon + " ") != std::string::npos;
                      }));
  }

  // Waits for one more game page greeting `player` than `before`.
  testing::AssertionResult GreetedAgain(const std::string& player, int before) {
    return Eventually([&] { return Greetings(player); }, Gt(before),
                      kFirstPaintTimeoutMs);
  }

  // Presses the play button that the log-in page shows while the portal
  // remembers a player.
  void PlayOn(const std::string& launcher) {
    desktop::Activate(launcher);
    const Embers button = LogInButton(launcher);
    desktop::ClickOnScreen(button.x, button.y);
  }

  ChildProcess portal_;
};

// Two accounts side by side, each with its own log-in, kept between runs;
// the second log-in takes nothing from the first.
TEST_F(ClientProfilesTest, EachProfileKeepsItsOwnPlayer) {
  const struct {
    std::string profile;
    std::string player;
  } accounts[] = {{"a", "Ayla"}, {"b", "Bren"}};

  std::vector<std::unique_ptr<Client>> clients;
  std::vector<std::string> games;
  for (const auto& account : accounts) {
    clients.push_back(Start(ProfileArguments(account.profile)));
    const std::string launcher = WaitForLauncher(TitleOf(account.profile));
    ASSERT_FALSE(launcher.empty()) << account.profile;
    const int before = Greetings(account.player);
    LogInAs(launcher, account.player);
    ASSERT_TRUE(GreetedAgain(account.player, before))
        << account.profile
        << desktop::SaveScreenshot("profiles_log_in_not_sent");
    games.push_back(WaitForGameWindow(launcher, TitleOf(account.profile)));
    ASSERT_FALSE(games.back().empty()) << account.profile;
  }

  // The first game, loaded again after the second log-in, still greets its
  // own player: its cookie is its own.
  const int ayla_before = Greetings("Ayla");
  desktop::Activate(games[0]);
  desktop::PressKeys("F5");
  EXPECT_TRUE(GreetedAgain("Ayla", ayla_before));
  EXPECT_EQ(Greetings("Bren"), 1);

  for (std::size_t i = 0; i < clients.size(); ++i) {
    ASSERT_TRUE(CloseGameWindow(games[i]))
        << accounts[i].profile
        << desktop::SaveScreenshot("profiles_game_not_closed");
    EXPECT_EQ(clients[i]->WaitForExit(), 0);
  }

  // Started again, each profile's portal page remembers its own player, and
  // each game greets that player.
  for (const auto& account : accounts) {
    const auto client = Start(ProfileArguments(account.profile));
    const std::string launcher = WaitForLauncher(TitleOf(account.profile));
    ASSERT_FALSE(launcher.empty()) << account.profile;
    const int before = Greetings(account.player);
    PlayOn(launcher);
    EXPECT_TRUE(GreetedAgain(account.player, before))
        << account.profile << desktop::SaveScreenshot("profiles_again");
    const std::string game =
        WaitForGameWindow(launcher, TitleOf(account.profile));
    ASSERT_FALSE(game.empty());
    ASSERT_TRUE(CloseGameWindow(game));
    EXPECT_EQ(client->WaitForExit(), 0);
  }
}

// Without the option every client shares the one default store, as before
// profiles: a second client, beside the first, finds the first's log-in.
TEST_F(ClientProfilesTest, ClientsWithoutAProfileShareTheDefaultStore) {
  const auto first = Start({});
  const std::string launcher = WaitForLauncher("^Zerikath$");
  ASSERT_FALSE(launcher.empty());
  LogInAs(launcher, "Ayla");
  ASSERT_TRUE(GreetedAgain("Ayla", 0));
  const std::string first_game = WaitForGameWindow(launcher);
  ASSERT_FALSE(first_game.empty());

  const auto second = Start({});
  const std::string second_launcher =
      WaitForLauncher("^Zerikath$", {launcher, first_game});
  ASSERT_FALSE(second_launcher.empty());
  PlayOn(second_launcher);
  EXPECT_TRUE(GreetedAgain("Ayla", 1))
      << desktop::SaveScreenshot("profiles_default_not_shared");
  EXPECT_TRUE(first->Running());
  EXPECT_TRUE(second->Running());
}

// A second start of a profile in use shows the running client's window,
// whichever it is, and ends; no second client starts.
TEST_F(ClientProfilesTest, ASecondStartShowsTheRunningClient) {
  const auto a = Start(ProfileArguments("a"));
  const std::string launcher_a = WaitForLauncher(TitleOf("a"));
  ASSERT_FALSE(launcher_a.empty());
  const auto b = Start(ProfileArguments("b"));
  const std::string launcher_b = WaitForLauncher(TitleOf("b"));
  ASSERT_FALSE(launcher_b.empty());
  desktop::Activate(launcher_b);

  ASSERT_EQ(UpperOf(launcher_a, launcher_b), launcher_b);

  EXPECT_EQ(Start(ProfileArguments("a"), StartedFromADock())->WaitForExit(), 0);
  EXPECT_TRUE(
      Eventually([&] { return UpperOf(launcher_a, launcher_b); }, launcher_a));
  EXPECT_TRUE(Eventually(ActiveWindow, launcher_a));
  EXPECT_THAT(desktop::Windows(TitleOf("a"), true), ElementsAre(launcher_a));

  // After the hand-off it is the game window, back from the tray.
  LogInAs(launcher_a, "Ayla");
  const std::string game = WaitForGameWindow(launcher_a, TitleOf("a"));
  ASSERT_FALSE(game.empty());
  desktop::Activate(game);
  desktop::PressKeys("F9");
  ASSERT_TRUE(Eventually([&] { return desktop::IsVisible(game); }, false));

  EXPECT_EQ(Start(ProfileArguments("a"), StartedFromADock())->WaitForExit(), 0);
  EXPECT_TRUE(Eventually([&] { return desktop::IsVisible(game); }, true));
  EXPECT_TRUE(Eventually([&] { return UpperOf(game, launcher_b); }, game));
  EXPECT_TRUE(Eventually(ActiveWindow, game));
  EXPECT_TRUE(a->Running());
}

// The kernel's lock goes with the process: a client that was killed leaves
// its profile free for the next start.
TEST_F(ClientProfilesTest, AKilledClientLeavesItsProfileFree) {
  const auto killed = Start(ProfileArguments("a"));
  ASSERT_FALSE(WaitForLauncher(TitleOf("a")).empty());
  killed->Signal(SIGKILL);
  ASSERT_EQ(killed->WaitForExit(), -SIGKILL);
  ASSERT_TRUE(Eventually([] { return desktop::Windows(TitleOf("a"), false); },
                         IsEmpty()));

  const auto next = Start(ProfileArguments("a"));
  EXPECT_FALSE(WaitForLauncher(TitleOf("a")).empty());
  EXPECT_TRUE(next->Running());
}

// A name that cannot be a profile's ends the start at once, with status 2,
// before anything is made.
TEST_F(ClientProfilesTest, BadProfileNamesEndWithStatusTwo) {
  const std::string names[] = {
      "", "..", "a/b", "two words", "n\xc3\xa4me", std::string(33, 'a')};
  for (const std::string& name : names) {
    EXPECT_EQ(Start(ProfileArguments(name))->WaitForExit(), 2) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(std::string(g_get_user_data_dir()) +
                                       "/zerikath"));
}

// The installed menu entry offers the second and third accounts as actions,
// which a dock or menu starts through GIO as it would start the entry.
TEST_F(ClientProfilesTest, MenuEntryActionsStartTheirProfiles) {
  const std::string applications =
      std::string(g_get_user_data_dir()) + "/applications";
  std::filesystem::create_directories(applications);
  std::filesystem::copy_file(ZERIKATH_DESKTOP_FILE,
                             applications + "/" ZERIKATH_APP_ID ".desktop");
  // The entry starts `zerikath` from the PATH, as installed.
  const std::string bin = std::string(g_get_user_data_dir()) + "/bin";
  std::filesystem::create_directories(bin);
  std::filesystem::create_symlink(ZERIKATH_DEMO_CLIENT, bin + "/zerikath");
  g_setenv("PATH", (bin + ":" + g_getenv("PATH")).c_str(), TRUE);

  g_autoptr(GDesktopAppInfo) entry =
      g_desktop_app_info_new(ZERIKATH_APP_ID ".desktop");
  ASSERT_TRUE(entry);
  std::vector<std::string> actions;
  for (const char* const* action = g_desktop_app_info_list_actions(entry);
       *action; ++action) {
    actions.push_back(*action);
  }
  ASSERT_THAT(actions, ElementsAre("second-account", "third-account"));
  g_autofree char* second =
      g_desktop_app_info_get_action_name(entry, "second-account");
  g_autofree char* third =
      g_desktop_app_info_get_action_name(entry, "third-account");
  EXPECT_STREQ(second, "Second account");
  EXPECT_STREQ(third, "Third account");

  g_desktop_app_info_launch_action(entry, "second-account", nullptr);
  const std::string launcher = WaitForLauncher(TitleOf("2"));
  ASSERT_FALSE(launcher.empty());
  EXPECT_TRUE(std::filesystem::is_directory(std::string(g_get_user_data_dir()) +
                                            "/zerikath/profiles/2"));
  // Not the test's child: it ends by its close button.
  desktop::ClickAt(launcher, kCloseX, kCloseY);
  EXPECT_TRUE(Eventually([] { return desktop::Windows(TitleOf("2"), false); },
                         IsEmpty()));
}

}  // namespace
}  // namespace e2e
