// The built client, started as a player starts it and driven through the X
// server: which windows exist and where, what the page server received, how
// the process ends.
#include <gtest/gtest.h>

#include <gio/gdesktopappinfo.h>
#include <glib.h>
#include <glib/gstdio.h>

#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/client_driver.h"
#include "tests/support/broken_cookie_store.h"
#include "tests/support/child_process.h"
#include "tests/support/desktop/screen_capture.h"
#include "tests/support/desktop_entry_launch.h"
#include "tests/support/eventually.h"
#include "tests/support/main_loop.h"

namespace e2e {
namespace {

using test_support::Eventually;
using test_support::RunUntil;
using testing::Eq;
using testing::SizeIs;

TEST_F(ClientTest, StartsWithTheLauncherAndAHiddenGameWindow) {
  Client client;
  const std::string launcher = WaitForLauncher();
  ASSERT_FALSE(launcher.empty());
  ASSERT_TRUE(WaitForRequest("/login"));

  EXPECT_TRUE(Eventually([&] { return desktop::GeometryOf(launcher); },
                         Placed({360, 125, 1134, 691})));
  // The game window exists from the start, but only the launcher shows. Both
  // windows are made before the client's loop first runs, and a page shows
  // only after that; the window manager takes the request to activate the
  // launcher after any request to show a window the client made before.
  EXPECT_TRUE(ShowsLogInPage(launcher));
  desktop::Activate(launcher);
  if (desktop::kSeesHiddenWindows) {
    EXPECT_TRUE(Eventually([] { return desktop::Windows("^Zerikath$", false); },
                           SizeIs(2)));
  }
  EXPECT_EQ(desktop::Windows("^Zerikath$", true),
            std::vector<std::string>{launcher});
  desktop::SaveScreenshot("client_started");

  desktop::ClickAt(launcher, kCloseX, kCloseY);
  EXPECT_EQ(client.WaitForExit(), 0);
}

// While the log-in page keeps the player waiting, the launcher shows its
// loading placeholder, light grey on its dark background with no white
// anywhere; then the log-in page.
TEST_F(ClientTest, ShowsThePlaceholderWhileTheLogInPageIsHeldBack) {
  server_.Hold("/login");
  Client client;
  const std::string launcher = WaitForLauncher();
  ASSERT_FALSE(launcher.empty());
  ASSERT_TRUE(RunUntil([&] { return server_.Holding("/login"); }, 20000));
  EXPECT_TRUE(ShowsPlaceholder(launcher));
  desktop::SaveScreenshot("client_placeholder");

  server_.Release("/login");
  EXPECT_TRUE(ShowsLogInPage(launcher));
  desktop::ClickAt(launcher, kCloseX, kCloseY);
  EXPECT_EQ(client.WaitForExit(), 0);
}

// The address-box mode has no log-in page: the placeholder stays until the
// player types an address and presses Go.
TEST_F(ClientTest, AddressBoxModeKeepsThePlaceholderUntilAnAddressIsTyped) {
  Client client({}, ZERIKATH_ADDRESS_BOX_CLIENT);
  const std::string launcher = WaitForLauncher();
  ASSERT_FALSE(launcher.empty());
  EXPECT_TRUE(ShowsPlaceholder(launcher));
  desktop::SaveScreenshot("client_address_box_mode");

  desktop::ClickAt(launcher, kAddressBoxX, kAddressBoxY);
  desktop::PressKeys("ctrl+a");
  desktop::TypeText(server_.Url("/login"));
  desktop::ClickAt(launcher, kGoX, kGoY);
  EXPECT_TRUE(ShowsLogInPage(launcher));
  // Nothing was loaded before the typed address.
  ASSERT_FALSE(server_.requests().empty());
  EXPECT_EQ(server_.requests().front().path, "/login");
  desktop::ClickAt(launcher, kCloseX, kCloseY);
  EXPECT_EQ(client.WaitForExit(), 0);
}

TEST_F(ClientTest, CloseButtonEndsTheProcessWhileTheLogInPageLoads) {
  server_.Hold("/login");
  Client client;
  const std::string launcher = WaitForLauncher();
  ASSERT_TRUE(RunUntil([&] { return server_.Holding("/login"); }, 20000));
  desktop::ClickAt(launcher, kCloseX, kCloseY);
  EXPECT_EQ(client.WaitForExit(), 0);
}

// Each link button opens its target its own way: a pop-up window carrying
// the session, the desktop's handler, or the launcher's own page.
TEST_F(ClientTest, LinkButtonsOpenTheirTargets) {
  server_.Route(
      "/login",
      test_support::PageResponse{
          200, "text/html", kLogInPage, {{"Set-Cookie", "sid=abc; Path=/"}}});
  server_.Page("/site", "<title>Site</title>");
  // The forum page covers itself in its own colour, so the screen tells
  // where it shows.
  constexpr std::uint32_t kForumColour = 0xaa3322;
  server_.Page("/forum",
               "<title>Forum</title><div style='position:fixed;left:0;top:0;"
               "right:0;bottom:0;background:#aa3322'></div>");

  // The desktop's handler for web addresses writes down what it was given.
  // The recharge address of the table begins with a space, which is no part
  // of the address the handler gets.
  const std::string opened = std::string(g_get_user_data_dir()) + "/opened";
  const std::string apps = std::string(g_get_user_data_dir()) + "/applications";
  std::filesystem::create_directories(apps);
  std::ofstream(apps + "/recorder.desktop")
      << "[Desktop Entry]\nType=Application\nName=Recorder\n"
      << "Exec=sh -c 'echo \"$1\" >> " << opened << "' sh %u\n"
      << "MimeType=x-scheme-handler/http;\n";
  std::filesystem::create_directories(g_get_user_config_dir());
  std::ofstream(std::string(g_get_user_config_dir()) + "/mimeapps.list")
      << "[Default Applications]\nx-scheme-handler/http=recorder.desktop\n";

  Client client;
  const std::string launcher = WaitForLauncher();
  // The pop-up script runs in the log-in page, which must have come.
  ASSERT_TRUE(ShowsLogInPage(launcher));

  desktop::ClickAt(launcher, 448 + 65, 119 + 30);
  ASSERT_TRUE(WaitForRequest("/site"));
  EXPECT_EQ(server_.RequestsTo("/site")[0].query, "sid={SID}");
  EXPECT_EQ(server_.RequestsTo("/site")[0].Header("Cookie"), "sid=abc");
  // The pop-up is a window of its own, named after its page and site: close
  // it, out of the launcher's way.
  std::vector<std::string> popups;
  EXPECT_TRUE(Eventually(
      [&] {
        popups = desktop::Windows("^Site .*127\\.0\\.0\\.1", true);
        return popups;
      },
      SizeIs(1)))
      << testing::PrintToString(desktop::ShownWindowTitles());
  // Closed as a player closes it, through the window manager: destroying
  // its window from outside would pull it away under the client.
  for (const std::string& popup : popups) {
    desktop::CloseAsPlayer(popup);
  }
  ASSERT_TRUE(Eventually(
      [] { return desktop::Windows("^Site .*127\\.0\\.0\\.1", true); },
      testing::IsEmpty()));

  desktop::ClickAt(launcher, 594 + 65, 119 + 30);
  EXPECT_TRUE(Eventually(
      [&] {
        std::ifstream in(opened);
        std::string line;
        std::getline(in, line);
        return line;
      },
      Eq("http://127.0.0.1:47615/recharge")));

  // The service cell is empty: nothing happens. The forum click after it is
  // handled only once the service click has been, so by the time the forum
  // page is asked for, anything the service button did would show.
  server_.ClearRequests();
  desktop::ClickAt(launcher, 741 + 65, 119 + 30);
  desktop::ClickAt(launcher, 888 + 65, 120 + 30);
  EXPECT_TRUE(WaitForRequest("/forum"));
  ASSERT_EQ(server_.requests().size(), 1u);
  EXPECT_EQ(server_.requests()[0].path, "/forum");
  // The forum opens in the launcher's own page, not in a window of its own.
  EXPECT_TRUE(ShowsPageColour(launcher, kForumColour));
  EXPECT_EQ(desktop::Windows("^Forum", true).size(), 0u);

  desktop::ClickAt(launcher, kCloseX, kCloseY);
  EXPECT_EQ(client.WaitForExit(), 0);
}

TEST_F(ClientTest, FirstStartPutsAnEntryOnTheDesktop) {
  const std::string desktop = std::string(g_get_home_dir()) + "/Desktop";
  const std::string entry = desktop + "/zerikath-loopback.desktop";
  std::filesystem::create_directories(desktop);
  Client client;
  ASSERT_TRUE(RunUntil(
      [&] { return g_file_test(entry.c_str(), G_FILE_TEST_EXISTS); }, 20000));

  // Read as a file manager reads it, the entry starts this very client.
  g_autoptr(GDesktopAppInfo) app =
      g_desktop_app_info_new_from_filename(entry.c_str());
  ASSERT_TRUE(app);
  int argc = 0;
  g_auto(GStrv) argv = nullptr;
  ASSERT_TRUE(g_shell_parse_argv(g_app_info_get_commandline(G_APP_INFO(app)),
                                 &argc, &argv, nullptr));
  g_autofree char* client_path = realpath(ZERIKATH_LOOPBACK_CLIENT, nullptr);
  EXPECT_EQ(argc, 1);
  EXPECT_STREQ(argv[0], client_path);
  // The theme's icon where the client is installed, else a copy of it.
  g_autofree char* icon = g_desktop_app_info_get_string(app, "Icon");
  ASSERT_TRUE(icon);
  EXPECT_TRUE(g_file_test(icon, G_FILE_TEST_IS_REGULAR) ||
              std::string(icon) == "zerikath")
      << icon;

  desktop::ClickAt(WaitForLauncher(), kCloseX, kCloseY);
  EXPECT_EQ(client.WaitForExit(), 0);
}

TEST_F(ClientTest, AnEntryAlreadyThereIsLeftAsItIs) {
  const std::string desktop = std::string(g_get_home_dir()) + "/Desktop";
  const std::string entry = desktop + "/zerikath-loopback.desktop";
  const std::string mine = "[Desktop Entry]\nType=Link\nName=Mine\n";
  std::filesystem::create_directories(desktop);
  std::ofstream(entry) << mine;
  Client client;
  // The launcher shows once its creation, the entry's turn, is over.
  const std::string launcher = WaitForLauncher();
  desktop::ClickAt(launcher, kCloseX, kCloseY);
  EXPECT_EQ(client.WaitForExit(), 0);
  std::ifstream in(entry);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), mine);
}

// A client at a path with spaces, quotes, a percent sign and more puts an
// entry on the desktop that starts exactly that client.
TEST_F(ClientTest, EntryOfAClientAtAnOddPathStartsThatClient) {
  const std::string desktop = std::string(g_get_home_dir()) + "/Desktop";
  const std::string entry = desktop + "/zerikath-loopback.desktop";
  const std::filesystem::path folder = std::filesystem::path(g_get_home_dir()) /
                                       "my games" /
                                       "it's \"100%\" $HOME \\ 游戏";
  const std::string odd_client = (folder / "zerikath-loopback").string();
  std::filesystem::create_directories(folder);
  std::filesystem::create_directories(desktop);
  std::filesystem::remove(entry);
  std::filesystem::copy_file(ZERIKATH_LOOPBACK_CLIENT, odd_client);
  {
    Client client({}, odd_client.c_str());
    desktop::ClickAt(WaitForLauncher(), kCloseX, kCloseY);
    EXPECT_EQ(client.WaitForExit(), 0);
  }
  ASSERT_TRUE(g_file_test(entry.c_str(), G_FILE_TEST_EXISTS));

  // Started as a file manager starts it.
  const std::optional<GPid> started = test_support::StartDesktopEntry(entry);
  ASSERT_TRUE(started);
  const GPid pid = *started;
  std::optional<int> status;
  g_child_watch_add(
      pid,
      [](GPid ended, gint wait_status, gpointer data) {
        *static_cast<std::optional<int>*>(data) = wait_status;
        g_spawn_close_pid(ended);
      },
      &status);
  // GLib may start it through a helper that then becomes the client.
  EXPECT_TRUE(RunUntil([&] {
    std::error_code unreadable;
    return std::filesystem::read_symlink(
               "/proc/" + std::to_string(pid) + "/exe", unreadable) ==
           odd_client;
  }));
  desktop::ClickAt(WaitForLauncher(), kCloseX, kCloseY);
  ASSERT_TRUE(RunUntil([&] { return status.has_value(); }, 20000));
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
}

// A client started with its standard error read, in the environment
// `environment` gives (env(1)'s arguments), under `wrapper` if any.
std::unique_ptr<test_support::ChildProcess> StartReadingErrors(
    const std::string& environment,
    const std::string& wrapper = "",
    const std::vector<std::string>& arguments = {}) {
  std::vector<std::string> argv = {
      "/bin/sh", "-c",
      "exec env " + environment + " " + wrapper + " \"$@\" 2>&1", "client",
      ZERIKATH_LOOPBACK_CLIENT};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return std::make_unique<test_support::ChildProcess>(argv);
}

// Waits until the launcher shows with a box over it, the two windows of the
// client's name; the launcher and the box, or "" after failing.
std::pair<std::string, std::string> WaitForLauncherWithABox() {
  std::vector<std::string> shown;
  if (!Eventually(
          [&] {
            shown = desktop::Windows("^Zerikath$", true);
            return shown.size();
          },
          Eq(2u), 20000)) {
    return {"", ""};
  }
  const bool first_is_launcher = desktop::GeometryOf(shown[0]).width == 1134;
  return {shown[first_is_launcher ? 0 : 1], shown[first_is_launcher ? 1 : 0]};
}

// Closes the box as the player does, with its OK.
void CloseTheBox(const std::string& box) {
  desktop::Activate(box);
  desktop::PressKeys("Return");
}

bool HasLine(const test_support::ChildProcess& client,
             const std::string& text) {
  for (const std::string& line : client.lines()) {
    if (line.find(text) != std::string::npos) {
      return true;
    }
  }
  return false;
}

// A cookie store found broken is set aside before the engine opens it, and
// the player is told, once, before the log-in page; then log-ins are kept
// again: a new cookie is there after a restart.
class ClientCookieStoreTest
    : public ClientTest,
      public testing::WithParamInterface<test_support::StoreDamageCase> {};

TEST_P(ClientCookieStoreTest, ABrokenStoreIsResetAndKeepsNewLogIns) {
  constexpr char kReset[] = "Saved log-ins were damaged and have been reset.";
  const std::string folder = std::string(g_get_user_data_dir()) + "/zerikath";
  const std::string store = folder + "/cookies.sqlite";
  test_support::MakeBrokenCookieStore(store, GetParam().damage);
  test_support::PageResponse login;
  login.body = kLogInPage;
  login.headers = {{"Set-Cookie", "kept=1; Max-Age=86400; Path=/"}};
  server_.Route("/login", login);
  {
    const auto client = StartReadingErrors("");
    EXPECT_TRUE(client->WaitForLine(kReset));
    const auto [launcher, box] = WaitForLauncherWithABox();
    ASSERT_FALSE(box.empty());
    EXPECT_TRUE(server_.RequestsTo("/login").empty());
    CloseTheBox(box);
    EXPECT_TRUE(ShowsLogInPage(launcher));
    EXPECT_FALSE(server_.LastRequestTo("/login")->Header("Cookie"));
    desktop::ClickAt(launcher, kCloseX, kCloseY);
    EXPECT_EQ(client->WaitForExit(), 0);
  }
  int moved = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    moved +=
        entry.path().filename().string().starts_with("cookies.sqlite.broken-");
  }
  EXPECT_EQ(moved, 1);

  server_.ClearRequests();
  const auto client = StartReadingErrors("");
  const std::string launcher = WaitForLauncher();
  EXPECT_TRUE(ShowsLogInPage(launcher));
  EXPECT_EQ(server_.LastRequestTo("/login")->Header("Cookie"), "kept=1");
  desktop::ClickAt(launcher, kCloseX, kCloseY);
  EXPECT_EQ(client->WaitForExit(), 0);
  EXPECT_FALSE(HasLine(*client, kReset));
}

INSTANTIATE_TEST_SUITE_P(Damages,
                         ClientCookieStoreTest,
                         testing::ValuesIn(test_support::StoreDamages()),
                         [](const auto& info) {
                           return std::string(info.param.name);
                         });

// A folder of the default profile that cannot be written (one that cannot
// be made, one on a read-only file system) is told to the player before the
// log-in page, and the client plays on; a named profile does not start.
TEST_F(ClientTest, AnUnwritableFolderIsToldAndTheClientGoesOn) {
  const std::string cache = std::string(g_get_user_cache_dir()) + "/zerikath";
  const std::string data = std::string(g_get_user_data_dir()) + "/zerikath";
  std::filesystem::remove_all(cache);
  std::ofstream(cache) << "a file where the folder goes";
  std::filesystem::create_directories(data);
  struct Case {
    std::string folder;
    std::string wrapper;
  };
  for (const Case& c :
       {Case{cache, ""},
        Case{data,
             "unshare --mount -- /bin/sh -c 'mount --bind \"$0\" \"$0\" && "
             "mount -o remount,bind,ro \"$0\" && exec \"$@\"' " +
                 data}}) {
    if (c.folder == data) {
      std::filesystem::remove(cache);
    }
    const std::string notice =
        "Log-ins and the cache cannot be saved: " + c.folder +
        " cannot be written.";
    const auto client = StartReadingErrors("", c.wrapper);
    EXPECT_TRUE(client->WaitForLine(notice)) << c.folder;
    const auto [launcher, box] = WaitForLauncherWithABox();
    ASSERT_FALSE(box.empty()) << c.folder;
    CloseTheBox(box);
    EXPECT_TRUE(ShowsLogInPage(launcher)) << c.folder;
    desktop::ClickAt(launcher, kCloseX, kCloseY);
    EXPECT_EQ(client->WaitForExit(), 0) << c.folder;
  }

  const std::string profile = data + "/profiles/ro";
  std::filesystem::create_directories(data + "/profiles");
  std::ofstream(profile) << "a file where the folder goes";
  const auto named = StartReadingErrors("", "", {"--profile", "ro"});
  EXPECT_TRUE(named->WaitForLine(
      "zerikath: cannot use the profile: " + profile + " cannot be written"));
  EXPECT_EQ(named->WaitForExit(), 1);
}

// A session bus address whose socket is gone, with its folder or without,
// is dropped with a word on the standard error: the client starts and ends
// as always.
TEST_F(ClientTest, AStaleSessionBusAddressIsIgnored) {
  const std::string folder = std::string(g_get_home_dir()) + "/old-session";
  std::filesystem::create_directories(folder);
  for (const std::string& socket :
       {std::string("/nonexistent/bus"), folder + "/bus"}) {
    const auto client =
        StartReadingErrors("DBUS_SESSION_BUS_ADDRESS=unix:path=" + socket);
    EXPECT_TRUE(client->WaitForLine("No session bus at " + socket)) << socket;
    const std::string launcher = WaitForLauncher();
    ASSERT_FALSE(launcher.empty()) << socket;
    EXPECT_TRUE(ShowsLogInPage(launcher)) << socket;
    desktop::ClickAt(launcher, kCloseX, kCloseY);
    EXPECT_EQ(client->WaitForExit(), 0) << socket;
  }
}

// A start that cannot open a display fails, and says so: scripts and
// desktops read the status, people the standard error.
TEST_F(ClientTest, WithoutADisplayItSaysSoAndEndsWithStatusOne) {
  for (const char* environment :
       {"-u DISPLAY -u WAYLAND_DISPLAY", "-u WAYLAND_DISPLAY DISPLAY=:29999",
        "-u DISPLAY WAYLAND_DISPLAY=no-such-wayland-display"}) {
    const auto client = StartReadingErrors(environment);
    EXPECT_TRUE(client->WaitForLine("zerikath: Cannot open the display."))
        << environment;
    EXPECT_EQ(client->WaitForExit(), 1) << environment;
  }
}

}  // namespace
}  // namespace e2e
