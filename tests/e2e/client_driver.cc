/*
 * Runs a client as a child process, and finds, reads and clicks its windows through what the
 * desktop shows. Client learns of the process's end from a GLib child watch, so its status changes
 * only while the main loop runs, as it does inside RunUntil. Windows are passed around as strings,
 * with "" for none found, and their geometry is read anew on each try because they may still be
 * moving or resizing.
 */
#include "tests/e2e/client_driver.h"

#include <signal.h>
#include <sys/wait.h>

#include "assets/assets.h"
#include "game/game_window_geometry.h"
#include "platform/gobject_ptr.h"
#include "tests/support/desktop/screen_capture.h"
#include "tests/support/eventually.h"
#include "tests/support/main_loop.h"

namespace e2e {

namespace {

using test_support::ColourName;
using test_support::Eventually;
using test_support::RunUntil;
using testing::Eq;

// A point of the artwork's banner.
constexpr int kBannerX = 600;
constexpr int kBannerY = 60;

}  // namespace

Client::Client(const std::vector<std::string>& environment,
               const char* executable,
               const std::vector<std::string>& arguments) {
  gchar** env = g_get_environ();
  for (const std::string& entry : environment) {
    // The first equals sign splits the entry: "A=b=c" sets A to "b=c", "A=" sets it to the empty
    // string, and a bare "A" unsets it. Each GLib call may reallocate the list, so env takes its
    // result.
    const auto equals = entry.find('=');
    env = equals == std::string::npos
              ? g_environ_unsetenv(env, entry.c_str())
              : g_environ_setenv(env, entry.substr(0, equals).c_str(),
                                 entry.substr(equals + 1).c_str(), TRUE);
  }
  // These pointers borrow from `arguments` and `executable`, which outlive the spawn call; the
  // list must end in a null pointer.
  std::vector<const char*> argv = {executable};
  for (const std::string& argument : arguments) {
    argv.push_back(argument.c_str());
  }
  argv.push_back(nullptr);
  g_autoptr(GError) error = nullptr;
  // The child is left unreaped so that the watch below can collect its wait status.
  const bool started =
      g_spawn_async(nullptr, const_cast<char**>(argv.data()), env,
                    G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr, &pid_, &error);
  g_strfreev(env);
  if (!started) {
    ADD_FAILURE() << error->message;
    // Any value here marks the client as ended. Without one the destructor would call kill with a
    // pid_ that may still be 0, which signals the test's own process group.
    status_ = -1;
    return;
  }
  // The watch keeps a bare `this`, so the object has to stay in place until the callback has run.
  g_child_watch_add(
      pid_,
      [](GPid pid, gint status, gpointer self) {
        static_cast<Client*>(self)->status_ = status;
        g_spawn_close_pid(pid);
      },
      this);
}

Client::~Client() {
  if (!status_) {
    // Killing is not enough: the loop must then run the watch's callback, which writes to status_,
    // while this object still exists.
    kill(pid_, SIGKILL);
    RunUntil([this] { return status_.has_value(); }, 5000);
  }
}

void Client::Signal(int signal) {
  // Once the status is in, the process has been reaped and its number may belong to another one.
  if (!status_) {
    kill(pid_, signal);
  }
}

std::optional<int> Client::WaitForExit() {
  if (!RunUntil([this] { return status_.has_value(); }, 20000)) {
    return std::nullopt;
  }
  // status_ holds the raw wait status, not an exit code: an exit with 3 returns 3, an end by
  // SIGTERM returns -15.
  if (!WIFEXITED(*status_)) {
    return -WTERMSIG(*status_);
  }
  return WEXITSTATUS(*status_);
}

std::string WaitForGameWindow(const std::string& launcher,
                              const std::string& title) {
  bool launcher_shows = true;
  std::vector<std::string> shown;
  const bool held = RunUntil(
      [&] {
        launcher_shows = desktop::IsVisible(launcher);
        shown = desktop::Windows(title, true);
        // The launcher can match `title` too, so the single window found must also differ from it.
        return !launcher_shows && shown.size() == 1 && shown[0] != launcher;
      },
      20000);
  if (!held) {
    ADD_FAILURE() << "no game window in place of launcher " << launcher
                  << "; last saw the launcher "
                  << (launcher_shows ? "showing" : "hidden")
                  << " and these windows showing: "
                  << testing::PrintToString(shown);
    return "";
  }
  return shown[0];
}

std::string WaitForOneWindow(const std::string& title) {
  std::vector<std::string> shown;
  if (!RunUntil(
          [&] {
            shown = desktop::Windows(title, true);
            return shown.size() == 1;
          },
          20000)) {
    ADD_FAILURE() << "not one window named " << title
                  << " showing but these: " << testing::PrintToString(shown);
    return "";
  }
  return shown[0];
}

testing::AssertionResult ShowsGamePageColour(const std::string& game,
                                             std::uint32_t rgb) {
  return Eventually(
      [&] {
        const desktop::Geometry at = desktop::GeometryOf(game);
        // The layout is worked out for the window's current size. With the window at x 100 and
        // content 800 wide starting at 5, the sample is taken at 505.
        const game::FrameLayout layout =
            game::LayOutFrame({at.width, at.height});
        return ColourName(desktop::ScreenColorAt(
            at.x + layout.content.left + layout.content.width / 2,
            at.y + layout.content.top + layout.content.height / 2));
      },
      Eq(ColourName(rgb)), 20000);
}

std::optional<desktop::ScreenPoint> FindCaptionButton(
    const desktop::Geometry& place,
    const char* picture) {
  const platform::GObjectPtr<GdkPixbuf> button = assets::LoadPicture(picture);
  // Only a strip twice the title bar's height is searched, which keeps a similar picture further
  // down the page from matching.
  return desktop::FindPictureOnScreen(
      button.get(), {place.x, place.y, place.width, game::kTitleBarHeight * 2});
}

bool ClickCaptionButton(const std::string& game, const char* picture) {
  // Clicked where the player sees it, once it is drawn. A pointer left over
  // the title bar (by the close of another window there) would light the
  // button up: it goes to the page first.
  const desktop::Geometry middle = desktop::GeometryOf(game);
  desktop::PointAt(middle.x + middle.width / 2, middle.y + middle.height / 2);
  std::optional<desktop::ScreenPoint> at;
  RunUntil([&] {
    at = FindCaptionButton(desktop::GeometryOf(game), picture);
    return at.has_value();
  });
  // Nothing is reported as a test failure here; the caller has to check the result.
  if (!at) {
    return false;
  }
  desktop::ClickOnScreen(at->x, at->y);
  return true;
}

bool CloseGameWindow(const std::string& game) {
  return ClickCaptionButton(game, assets::kGameClose.normal);
}

testing::Matcher<desktop::Geometry> Placed(const platform::Rect& bounds) {
  if (desktop::kClientPlacesWindows) {
    return Eq(desktop::Geometry{bounds.left, bounds.top, bounds.width,
                                bounds.height});
  }
  return testing::AllOf(
      testing::Field(&desktop::Geometry::width, bounds.width),
      testing::Field(&desktop::Geometry::height, bounds.height));
}

ClientTest::ClientTest() : server_(kChannelPort) {
  server_.Page("/login", kLogInPage);
}

void ClientTest::SetUp() {
  // A fatal failure in SetUp keeps the test body from running.
  ASSERT_TRUE(desktop::RunsOnTheDesktop());
}

std::string ClientTest::WaitForLauncher() {
  std::vector<std::string> shown;
  EXPECT_TRUE(Eventually(
      [&] {
        shown = desktop::Windows("^Zerikath$", true);
        return shown;
      },
      testing::Not(testing::IsEmpty()), 20000));
  // The expectation above does not end the function, and shown[0] below needs an element.
  if (shown.empty()) {
    return "";
  }
  // Input before the first frame is drawn may miss its target.
  platform::GObjectPtr<GdkPixbuf> artwork =
      assets::LoadPicture(assets::kLauncherBackground);
  // The same offsets serve the picture and the window, so the artwork must be drawn unscaled from
  // the window's top left corner. A window at (200, 100) is sampled at (800, 160).
  const std::uint32_t banner =
      test_support::PixelAt(artwork.get(), kBannerX, kBannerY);
  EXPECT_TRUE(Eventually(
      [&] {
        const desktop::Geometry at = desktop::GeometryOf(shown[0]);
        return ColourName(
            desktop::ScreenColorAt(at.x + kBannerX, at.y + kBannerY));
      },
      Eq(ColourName(banner))));
  return shown[0];
}

bool ClientTest::WaitForRequest(const std::string& path) {
  return RunUntil([&] { return server_.LastRequestTo(path).has_value(); },
                  20000);
}

test_support::AreaColours ClientTest::PageArea(const std::string& window) {
  const desktop::Geometry at = desktop::GeometryOf(window);
  platform::GObjectPtr<GdkPixbuf> area = desktop::ScreenArea(
      at.x + kPanelLeft, at.y + kPanelTop, kPanelWidth, kPanelHeight);
  // A capture that yields no picture gives default measurements, so MeasureArea is not handed a
  // null pointer.
  return area ? test_support::MeasureArea(area.get(), kPageColour)
              : test_support::AreaColours{};
}

testing::AssertionResult ClientTest::ShowsPlaceholder(
    const std::string& window) {
  return Eventually([&] { return PageArea(window); },
                    testing::Truly(test_support::ShowsLoadingPlaceholder));
}

testing::AssertionResult ClientTest::ShowsPageColour(const std::string& window,
                                                     std::uint32_t rgb) {
  return Eventually(
      [&] {
        const desktop::Geometry at = desktop::GeometryOf(window);
        // One pixel stands for the whole page: integer halves put it at (707, 375) from the
        // window's corner.
        return ColourName(
            desktop::ScreenColorAt(at.x + kPanelLeft + kPanelWidth / 2,
                                   at.y + kPanelTop + kPanelHeight / 2));
      },
      Eq(ColourName(rgb)));
}

}  // namespace e2e
