#include "bench/portal_launcher.h"

#include <gio/gio.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "bench/hand_off_figures.h"
#include "bench/page_reports.h"
#include "bench/process_tree.h"
#include "tests/support/desktop/screen_capture.h"
#include "tests/support/main_loop.h"
#include "tests/support/screen_colours.h"

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;
using test_support::RunUntil;

constexpr char kNextPath[] = "/bench/next";
constexpr char kHandOffPrefix[] = "client://loadgame|";
// Memory is read this long after a page's load event, once the engines
// have finished what a load sets off (decoding, the first paints).
constexpr double kSettleSeconds = 2;
// The log-in form's fields are filled with this colour, which nothing else on
// the screen has, the launcher's loading placeholder neither: where the
// screen shows it, it shows the log-in page.
constexpr std::uint32_t kLoginFieldColour = 0x0b0704;
// Fewer of those are a page still being drawn.
constexpr int kLoginShownPixels = 1000;
// The shortest time between two reads of the screen while it is watched for
// the log-in page: reading it costs the X server or the compositor work, and
// the cores they share with the clients.
constexpr auto kScreenReadInterval = std::chrono::milliseconds(100);
// One of the canvas's eight sprite colours (bench/pages/canvas.html).
constexpr std::uint32_t kSpriteColour = 0xf4a259;

double SecondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

// The figures are read after the client has settled for a while: the
// engine keeps working after its load event.
void Pause(double seconds) {
  RunUntil([] { return false; }, static_cast<int>(seconds * 1000));
}

std::string Resource(const char* path) {
  g_autoptr(GBytes) bytes =
      g_resources_lookup_data(path, G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
  gsize size = 0;
  const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
  return std::string(data, size);
}

}  // namespace

PortalLauncher::PortalLauncher(std::string product,
                               std::string peer,
                               std::string screenshot_folder)
    : product_(std::move(product)),
      peer_(std::move(peer)),
      screenshot_folder_(std::move(screenshot_folder)),
      portal_(demo::kDemoPortalPort),
      desktop_(desktop::SessionKind()),
      window_watch_(desktop::WatchWindows(desktop_)),
      have_peer_(g_find_program_in_path(peer_.c_str()) != nullptr) {
  // Every page the portal serves also runs the benchmark's hooks.
  portal_.Route("/portal.js",
                local_http::PageResponse{
                    200,
                    "text/javascript; charset=utf-8",
                    Resource("/zerikath/demo/portal.js") +
                        ReadFile(ZERIKATH_BENCH_PAGES_DIR "/bench_hooks.js"),
                    {}});
  // The drawing pages, and what they share.
  for (const char* page : {"canvas", "webgl"}) {
    portal_.Route("/bench/" + std::string(page),
                  local_http::PageResponse{
                      200,
                      "text/html; charset=utf-8",
                      ReadFile(std::string(ZERIKATH_BENCH_PAGES_DIR "/") +
                               page + ".html"),
                      {}});
  }
  portal_.Route(
      "/bench/drawing.js",
      local_http::PageResponse{200,
                               "text/javascript; charset=utf-8",
                               ReadFile(ZERIKATH_BENCH_PAGES_DIR "/drawing.js"),
                               {}});
  if (!have_peer_) {
    std::fprintf(stderr, "%s not found: no peer column\n", peer_.c_str());
  }
}

Launch PortalLauncher::Measure(Client client,
                               const std::string& next_path,
                               bool measure_memory,
                               const LaunchSetUp& set_up) {
  const std::string next_page = PageName(next_path);
  const std::string link_target = SendNextLaunchTo(client, next_path);
  Launch launch = Launched(
      client, set_up,
      [&](GPid pid, Clock::time_point start, Launch& launch) {
        FollowLaunch(pid, start, next_page, measure_memory, launch);
      },
      [&](const Profile& profile, Launch& launch) {
        if (launch.left) {
          launch.hand_off_steps = ReadHandOffSteps(
              profile, portal_, link_target, next_path, *launch.left);
        }
      });
  ReadPageReports(client, next_page, launch);
  LogLaunch(next_path, launch);
  return launch;
}

Launch PortalLauncher::MeasureLoginShown(Client client,
                                         const LaunchSetUp& set_up) {
  portal_.Route(kNextPath, local_http::PageResponse{200, "text/plain", "", {}});
  portal_.Release(kNextPath);
  portal_.ClearRequests();
  return Launched(client, set_up,
                  [&](GPid, Clock::time_point start, Launch& launch) {
                    launch.to_screen = WhenLoginShown(start, launch.label);
                  });
}

DrawingMeasure PortalLauncher::MeasureDrawing(Client client,
                                              const std::string& path,
                                              const LaunchSetUp& set_up) {
  const Launch launch = Measure(client, path, false, set_up);
  return {launch.fps, launch.canvas_on_screen, launch.path};
}

Launch PortalLauncher::Follow(Client client,
                              const std::string& next_path,
                              const std::function<void(GPid)>& on_next_page) {
  SendNextLaunchTo(client, next_path);
  return Launched(client, {},
                  [&](GPid pid, Clock::time_point start, Launch& launch) {
                    FollowLaunch(pid, start, PageName(next_path), false, launch,
                                 [&] { on_next_page(pid); });
                  });
}

GPid PortalLauncher::StartOnGamePage(const Profile& profile,
                                     const std::vector<std::string>& arguments,
                                     bool measure_memory,
                                     Launch& launch) {
  SendNextLaunchTo(Client::kProduct, demo::kGamePath);
  std::vector<std::string> command = {product_};
  command.insert(command.end(), arguments.begin(), arguments.end());
  const GPid pid = Start(command, profile.Environment());
  if (pid) {
    FollowLaunch(pid, Clock::now(), "game", measure_memory, launch);
  }
  return pid;
}

std::string PortalLauncher::ViewportsSeen(Client client) const {
  const auto seen = viewports_.find(client);
  return seen == viewports_.end() ? "" : seen->second;
}

std::vector<std::string> PortalLauncher::Command(Client client,
                                                 const Profile& profile) const {
  const std::string login = portal_.Url(demo::kLoginPath);
  const std::string width = std::to_string(game_viewport_.width);
  const std::string height = std::to_string(game_viewport_.height);
  switch (client) {
    case Client::kFloor:
      return {ZERIKATH_BENCH_FLOOR, login, width, height};
    case Client::kProduct:
      // The demo build's channel opens this portal's log-in page.
      return {product_};
    case Client::kPeer:
      // As root the peer's sandbox cannot start; its renderer runs
      // unsandboxed, which costs it nothing measurable here.
      return {peer_,
              "--app=" + login,
              "--user-data-dir=" + profile.path() + "/chromium",
              "--window-size=" + width + "," + height,
              "--no-first-run",
              "--no-default-browser-check",
              "--password-store=basic",
              "--no-sandbox",
              desktop_ == desktop::Kind::kWayland ? "--ozone-platform=wayland"
                                                  : "--ozone-platform=x11"};
  }
  return {};
}

Launch PortalLauncher::Launched(
    Client client,
    const LaunchSetUp& set_up,
    const std::function<void(GPid, Clock::time_point, Launch&)>& follow,
    const std::function<void(const Profile&, Launch&)>& read) {
  Launch launch;
  launch.label = std::to_string(++launches_) + "-" + NameOf(client);
  if (!set_up.name.empty()) {
    launch.label += "-" + set_up.name;
  }
  Profile profile;
  std::vector<std::string> command = Command(client, profile);
  command.insert(command.end(), set_up.arguments.begin(),
                 set_up.arguments.end());
  const Clock::time_point start = Clock::now();
  const GPid pid = Start(command, profile.Environment(set_up.settings));
  if (!pid) {
    return launch;
  }
  follow(pid, start, launch);
  // Asked only now: a window may appear after its page has loaded (sway
  // sees a window once it has drawn it).
  if (const auto window = window_watch_->FirstWindowSince(start)) {
    launch.to_map = SecondsBetween(start, *window);
  }
  EndProcessTree(pid, 3000);
  if (read) {
    read(profile, launch);
  }
  return launch;
}

std::string PortalLauncher::SendNextLaunchTo(Client client,
                                             const std::string& next_path) {
  std::string target = portal_.Url(next_path);
  if (client == Client::kProduct) {
    target = kHandOffPrefix + target;
  }
  portal_.Route(kNextPath,
                local_http::PageResponse{200, "text/plain", target, {}});
  portal_.Hold(kNextPath);
  portal_.ClearRequests();
  return target;
}

void PortalLauncher::FollowLaunch(GPid pid,
                                  Clock::time_point start,
                                  const std::string& next_page,
                                  bool measure_memory,
                                  Launch& launch,
                                  const std::function<void()>& on_next_page) {
  const auto login = AwaitEvent(portal_, "login", "load", start, 30000);
  if (!login) {
    return;
  }
  launch.to_load = SecondsBetween(start, login->received_at);
  launch.to_paint = FirstPaint(start);
  if (measure_memory) {
    Pause(kSettleSeconds);
    launch.pss_login = ProcessTreePssMiB(pid);
  }
  RunUntil([&] { return portal_.Holding(kNextPath); }, 10000);
  portal_.Release(kNextPath);
  const auto arrived = AwaitEvent(portal_, next_page, "load", start, 10000);
  const auto left = EventFrom(portal_, "login", "leave", start);
  if (!arrived || !left) {
    return;
  }
  launch.hand_off = SecondsBetween(left->received_at, arrived->received_at);
  launch.left = left->received_at;
  // Sent just after the load event's report, and read once the client
  // has ended.
  AwaitEvent(portal_, next_page, "timeline", start, 5000);
  if (on_next_page) {
    on_next_page();
  }
  if (measure_memory) {
    Pause(kSettleSeconds);
    launch.pss_game = ProcessTreePssMiB(pid);
  }
  if (next_page != "game" &&
      AwaitEvent(portal_, next_page, "fps", start, 30000)) {
    launch.canvas_on_screen =
        PixelsOnScreen(kSpriteColour, launch.label + "-canvas");
  }
}

std::optional<double> PortalLauncher::FirstPaint(
    Clock::time_point start) const {
  const auto paint = AwaitEvent(portal_, "login", "paint", start, 5000);
  if (!paint) {
    return std::nullopt;
  }
  const double ago_ms =
      std::atof(paint->QueryValue("ago").value_or("0").c_str());
  return SecondsBetween(start, paint->received_at) - ago_ms / 1000;
}

std::optional<double> PortalLauncher::PixelsOnScreen(
    std::uint32_t colour,
    const std::string& name) const {
  // Shared with the read, which a timeout here would not stop.
  auto pixels = std::make_shared<std::optional<double>>();
  auto read = std::make_shared<bool>(false);
  desktop::ReadScreen(desktop_, [this, pixels, read, colour,
                                 name](platform::GObjectPtr<GdkPixbuf> screen) {
    *read = true;
    if (screen) {
      Keep(screen.get(), name);
      *pixels = test_support::CountColour(screen.get(), colour);
    }
  });
  RunUntil([&] { return *read; }, 60000);
  return *pixels;
}

std::optional<double> PortalLauncher::WhenLoginShown(Clock::time_point start,
                                                     const std::string& name) {
  struct Reads {
    int count = 0;
    bool reading = false;
    Clock::time_point last;
    std::optional<Clock::time_point> shown;
  };
  // Shared with the read under way, which a timeout here would not stop.
  auto reads = std::make_shared<Reads>();
  RunUntil(
      [&] {
        const Clock::time_point now = Clock::now();
        if (!reads->reading && now - reads->last >= kScreenReadInterval) {
          reads->reading = true;
          reads->last = now;
          desktop::ReadScreen(
              desktop_,
              [this, reads, now, name](platform::GObjectPtr<GdkPixbuf> screen) {
                reads->reading = false;
                ++reads->count;
                if (screen &&
                    test_support::CountColour(
                        screen.get(), kLoginFieldColour) >= kLoginShownPixels) {
                  reads->shown = now;
                  Keep(screen.get(), name + "-login");
                }
              });
        }
        return reads->shown.has_value();
      },
      30000);
  RunUntil([&] { return !reads->reading; }, 60000);
  const std::optional<double> shown =
      reads->shown ? std::optional(SecondsBetween(start, *reads->shown))
                   : std::nullopt;
  std::fprintf(stderr, "  %-20s log-in page on screen after %s s (%d reads)\n",
               name.c_str(), Text(shown).c_str(), reads->count);
  return shown;
}

void PortalLauncher::Keep(GdkPixbuf* screen, const std::string& name) const {
  if (screenshot_folder_.empty()) {
    return;
  }
  const std::string path = screenshot_folder_ + "/" + name + ".png";
  g_autoptr(GError) error = nullptr;
  if (!gdk_pixbuf_save(screen, path.c_str(), "png", &error, nullptr)) {
    std::fprintf(stderr, "  cannot keep %s: %s\n", path.c_str(),
                 error->message);
  }
}

void PortalLauncher::ReadPageReports(Client client,
                                     const std::string& next_page,
                                     Launch& launch) {
  if (const auto viewport = EventFrom(portal_, next_page, "viewport")) {
    launch.viewport = next_page + " " + SizeIn(*viewport);
    if (client == Client::kProduct && next_page == "game") {
      // The others are sized to show what the client's game window shows.
      game_viewport_ = {
          std::atoi(viewport->QueryValue("w").value_or("0").c_str()),
          std::atoi(viewport->QueryValue("h").value_or("0").c_str())};
    }
  }
  if (const auto timeline = EventFrom(portal_, next_page, "timeline")) {
    launch.page_timeline = ReadPageTimeline(*timeline);
  }
  if (const auto fps = EventFrom(portal_, next_page, "fps")) {
    launch.path = fps->QueryValue("path").value_or("");
    // A canvas that took its size before the view had its own is drawn
    // stretched, or not at all, and its frame rate is not that of the
    // viewport's canvas.
    const auto sized = EventFrom(portal_, next_page, "sized");
    if (sized && SizeIn(*sized) == SizeIn(*fps)) {
      launch.fps = std::atof(fps->QueryValue("value").value_or("0").c_str());
    } else {
      launch.viewport += " (canvas drawn at " +
                         (sized ? SizeIn(*sized) : std::string("?")) + ")";
    }
  }
  if (!launch.viewport.empty() &&
      viewports_[client].find(launch.viewport) == std::string::npos) {
    viewports_[client] +=
        (viewports_[client].empty() ? "" : ", ") + launch.viewport;
  }
}

}  // namespace bench
