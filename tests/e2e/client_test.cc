// The built client, started as a player starts it and driven through the X
// server: which windows exist and where, what the page server received, how
// the process ends.
#include <gtest/gtest.h>

#include <gio/gdesktopappinfo.h>
#include <glib.h>
#include <glib/gstdio.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "tests/support/main_loop.h"
#include "tests/support/page_server.h"
#include "tests/support/screen_colours.h"
#include "tests/support/x_input.h"

namespace {

using test_support::PageServer;
using test_support::RunUntil;
using test_support::Xdotool;

// The port the loopback channel's table names.
constexpr int kChannelPort = 47615;
// Where the launcher shows its page, and the colour it gives every page.
constexpr int kPanelLeft = 370;
constexpr int kPanelTop = 195;
constexpr int kPanelWidth = 675;
constexpr int kPanelHeight = 360;
constexpr std::uint32_t kPageColour = 0x0e0905;
// The log-in page covers itself in this colour, so the screen tells when it
// shows.
constexpr std::uint32_t kLogInColour = 0x3366cc;
constexpr char kLogInPage[] =
    "<title>Log in</title><body>log in<div style='position:fixed;left:0;"
    "top:0;right:0;bottom:0;background:#3366cc'></div></body>";
// A point of the artwork's banner.
constexpr int kBannerX = 600;
constexpr int kBannerY = 60;

std::string Output(const std::string& command) {
  g_autofree char* out = nullptr;
  gint status = 0;
  g_spawn_command_line_sync(command.c_str(), &out, nullptr, &status, nullptr);
  return out ? out : "";
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) {
      lines.push_back(line);
    }
  }
  return lines;
}

// The client as a child process whose end the test can wait for.
class Client {
 public:
  explicit Client(const std::vector<std::string>& environment = {},
                  const char* executable = ZERIKATH_LOOPBACK_CLIENT) {
    gchar** env = g_get_environ();
    for (const std::string& entry : environment) {
      const auto equals = entry.find('=');
      env = equals == std::string::npos
                ? g_environ_unsetenv(env, entry.c_str())
                : g_environ_setenv(env, entry.substr(0, equals).c_str(),
                                   entry.substr(equals + 1).c_str(), TRUE);
    }
    const char* argv[] = {executable, nullptr};
    g_autoptr(GError) error = nullptr;
    const bool started = g_spawn_async(nullptr, const_cast<char**>(argv), env,
                                       G_SPAWN_DO_NOT_REAP_CHILD, nullptr,
                                       nullptr, &pid_, &error);
    g_strfreev(env);
    if (!started) {
      ADD_FAILURE() << error->message;
      return;
    }
    g_child_watch_add(
        pid_,
        [](GPid pid, gint status, gpointer self) {
          static_cast<Client*>(self)->status_ = status;
          g_spawn_close_pid(pid);
        },
        this);
  }

  ~Client() {
    if (!status_) {
      kill(pid_, SIGKILL);
      RunUntil([this] { return status_.has_value(); }, 5000);
    }
  }

  // Waits for the process to end; its exit code, or nothing.
  std::optional<int> WaitForExit() {
    if (!RunUntil([this] { return status_.has_value(); }, 20000)) {
      return std::nullopt;
    }
    if (!WIFEXITED(*status_)) {
      return -WTERMSIG(*status_);
    }
    return WEXITSTATUS(*status_);
  }

 private:
  GPid pid_ = 0;
  std::optional<int> status_;
};

struct Geometry {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

Geometry GeometryOf(const std::string& window) {
  Geometry geometry;
  for (const std::string& line :
       Lines(Output("xdotool getwindowgeometry --shell " + window))) {
    const auto equals = line.find('=');
    const std::string key = line.substr(0, equals);
    const int value = std::atoi(line.c_str() + equals + 1);
    if (key == "X")
      geometry.x = value;
    if (key == "Y")
      geometry.y = value;
    if (key == "WIDTH")
      geometry.width = value;
    if (key == "HEIGHT")
      geometry.height = value;
  }
  return geometry;
}

// The X windows whose name matches `pattern`, visible ones only or all.
// xdotool ignores letter case; the match here does not, so the process's
// hidden client-leader window, named after the program in lower case, does
// not count as one of its windows.
std::vector<std::string> Windows(const std::string& pattern,
                                 bool visible_only) {
  std::vector<std::string> windows;
  for (const std::string& window :
       Lines(Output(std::string("xdotool search ") +
                    (visible_only ? "--onlyvisible " : "") + "--name '" +
                    pattern + "'"))) {
    const std::string name = Output("xdotool getwindowname " + window);
    if (g_regex_match_simple(pattern.c_str(), name.c_str(), G_REGEX_MULTILINE,
                             GRegexMatchFlags(0))) {
      windows.push_back(window);
    }
  }
  return windows;
}

class ClientTest : public testing::Test {
 protected:
  ClientTest() : server_(kChannelPort) { server_.Page("/login", kLogInPage); }

  // Waits for the launcher to show and draw its artwork; returns its window.
  std::string WaitForLauncher() {
    std::vector<std::string> shown;
    EXPECT_TRUE(RunUntil(
        [&] {
          shown = Windows("^Zerikath$", true);
          return !shown.empty();
        },
        20000));
    if (shown.empty()) {
      return "";
    }
    // Input before the first frame is drawn may miss its target.
    platform::GObjectPtr<GdkPixbuf> artwork =
        assets::LoadPicture(assets::kLauncherBackground);
    const std::uint32_t banner =
        test_support::PixelAt(artwork.get(), kBannerX, kBannerY);
    EXPECT_TRUE(RunUntil([&] {
      const Geometry at = GeometryOf(shown[0]);
      return test_support::ScreenColorAt(at.x + kBannerX, at.y + kBannerY) ==
             banner;
    }));
    return shown[0];
  }

  void ClickAt(const std::string& window, int x, int y) {
    const Geometry at = GeometryOf(window);
    Xdotool("mousemove " + std::to_string(at.x + x) + " " +
            std::to_string(at.y + y) + " click 1");
  }

  bool WaitForRequest(const std::string& path) {
    return RunUntil([&] { return server_.LastRequestTo(path).has_value(); },
                    20000);
  }

  // What the launcher's page area shows on screen.
  test_support::AreaColours PageArea(const std::string& window) {
    const Geometry at = GeometryOf(window);
    platform::GObjectPtr<GdkPixbuf> area = test_support::ScreenArea(
        at.x + kPanelLeft, at.y + kPanelTop, kPanelWidth, kPanelHeight);
    return area ? test_support::MeasureArea(area.get(), kPageColour)
                : test_support::AreaColours{};
  }

  bool ShowsPlaceholder(const std::string& window) {
    return RunUntil([&] {
      return test_support::ShowsLoadingPlaceholder(PageArea(window));
    });
  }

  bool ShowsLogInPage(const std::string& window) {
    return RunUntil([&] {
      const Geometry at = GeometryOf(window);
      return test_support::ScreenColorAt(at.x + kPanelLeft + kPanelWidth / 2,
                                         at.y + kPanelTop + kPanelHeight / 2) ==
             kLogInColour;
    });
  }

  PageServer server_;
};

TEST_F(ClientTest, StartsWithTheLauncherAndAHiddenGameWindow) {
  Client client;
  const std::string launcher = WaitForLauncher();
  ASSERT_FALSE(launcher.empty());
  ASSERT_TRUE(WaitForRequest("/login"));

  const Geometry geometry = GeometryOf(launcher);
  EXPECT_EQ(geometry.width, 1134);
  EXPECT_EQ(geometry.height, 691);
  EXPECT_EQ(geometry.x, 360);
  EXPECT_EQ(geometry.y, 125);
  // The game window exists from the start, but only the launcher shows.
  EXPECT_EQ(Windows("^Zerikath$", true).size(), 1u);
  EXPECT_EQ(Windows("^Zerikath$", false).size(), 2u);
  EXPECT_TRUE(ShowsLogInPage(launcher));
  test_support::SaveScreenshot("client_started");

  ClickAt(launcher, 1050 + 18, 60 + 18);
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
  EXPECT_TRUE(ShowsPlaceholder(launcher))
      << testing::PrintToString(PageArea(launcher));
  test_support::SaveScreenshot("client_placeholder");

  server_.Release("/login");
  EXPECT_TRUE(ShowsLogInPage(launcher));
  ClickAt(launcher, 1050 + 18, 60 + 18);
  EXPECT_EQ(client.WaitForExit(), 0);
}

// The address-box mode has no log-in page: the placeholder stays until the
// player types an address and presses Go.
TEST_F(ClientTest, AddressBoxModeKeepsThePlaceholderUntilAnAddressIsTyped) {
  Client client({}, ZERIKATH_ADDRESS_BOX_CLIENT);
  const std::string launcher = WaitForLauncher();
  ASSERT_FALSE(launcher.empty());
  EXPECT_TRUE(ShowsPlaceholder(launcher))
      << testing::PrintToString(PageArea(launcher));
  test_support::SaveScreenshot("client_address_box_mode");

  ClickAt(launcher, 120 + 180, 584 + 10);
  Xdotool("key ctrl+a");
  Xdotool("type --delay 0 '" + server_.Url("/login") + "'");
  ClickAt(launcher, 492 + 40, 582 + 12);
  EXPECT_TRUE(ShowsLogInPage(launcher));
  // Nothing was loaded before the typed address.
  ASSERT_FALSE(server_.requests().empty());
  EXPECT_EQ(server_.requests().front().path, "/login");
  ClickAt(launcher, 1050 + 18, 60 + 18);
  EXPECT_EQ(client.WaitForExit(), 0);
}

TEST_F(ClientTest, CloseButtonEndsTheProcessWhileTheLogInPageLoads) {
  server_.Hold("/login");
  Client client;
  const std::string launcher = WaitForLauncher();
  ASSERT_TRUE(RunUntil([&] { return server_.Holding("/login"); }, 20000));
  ClickAt(launcher, 1050 + 18, 60 + 18);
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
  server_.Page("/forum", "<title>Forum</title>");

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

  ClickAt(launcher, 448 + 65, 119 + 30);
  ASSERT_TRUE(WaitForRequest("/site"));
  EXPECT_EQ(server_.RequestsTo("/site")[0].query, "sid={SID}");
  EXPECT_EQ(server_.RequestsTo("/site")[0].Header("Cookie"), "sid=abc");
  // The pop-up is a window of its own, named after its page and site: close
  // it, out of the launcher's way.
  std::vector<std::string> popups;
  EXPECT_TRUE(RunUntil([&] {
    popups = Windows("^Site .*127\\.0\\.0\\.1", true);
    return popups.size() == 1;
  })) << Output("xdotool search --onlyvisible --name . getwindowname %@");
  // Closed as a player closes it, through the window manager: destroying
  // its window from outside would pull it away under the client.
  for (const std::string& popup : popups) {
    Xdotool("windowactivate --sync " + popup + " key alt+F4");
  }
  ASSERT_TRUE(RunUntil(
      [&] { return Windows("^Site .*127\\.0\\.0\\.1", true).empty(); }));

  ClickAt(launcher, 594 + 65, 119 + 30);
  EXPECT_TRUE(RunUntil([&] {
    std::ifstream in(opened);
    std::string line;
    return std::getline(in, line) && line == "http://127.0.0.1:47615/recharge";
  }));

  // The service cell is empty: nothing happens. The forum click after it is
  // handled only once the service click has been, so by the time the forum
  // page is asked for, anything the service button did would show.
  server_.ClearRequests();
  ClickAt(launcher, 741 + 65, 119 + 30);
  ClickAt(launcher, 888 + 65, 120 + 30);
  EXPECT_TRUE(WaitForRequest("/forum"));
  ASSERT_EQ(server_.requests().size(), 1u);
  EXPECT_EQ(server_.requests()[0].path, "/forum");
  EXPECT_EQ(Windows("^Forum", true).size(), 0u);

  ClickAt(launcher, 1050 + 18, 60 + 18);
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

  ClickAt(WaitForLauncher(), 1050 + 18, 60 + 18);
  EXPECT_EQ(client.WaitForExit(), 0);
}

TEST_F(ClientTest, WithoutADisplayItEndsWithStatusZero) {
  Client client({"DISPLAY", "WAYLAND_DISPLAY"});
  EXPECT_EQ(client.WaitForExit(), 0);
}

}  // namespace
