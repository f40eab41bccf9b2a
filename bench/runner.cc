// Runs the floor, the client and Chromium in turns on the demo portal's
// pages and prints one table of what each costs. Needs a desktop session (X
// with a window manager, or the Wayland lane's sway), the portal's port
// 47620 free, and runs as the client's demo build expects; bench/RESULTS.md
// has a run and how to read it.
//
//   zerikath-bench [--rounds N] [--purge-rounds N] [--peer COMMAND]
//                  [--product PATH] [--only FIGURES] [--profile-into FOLDER]
//                  [--profile-page canvas|webgl] [--renderer-variants]
//                  [--screenshots-into FOLDER] [--endurance SECONDS]
//
// With --profile-into, it measures nothing: it records `perf` profiles of the
// client and the peer drawing 8 000 sprites on the canvas page (or the WebGL
// page) into FOLDER instead.
// With --renderer-variants, it measures the start-up and the canvas of the
// floor and the client under each of bench/renderer_variants.h, the peer
// beside them, and prints a table for each.
// With --endurance, it measures nothing either: it plays the client for
// SECONDS as a player would and follows its process tree (bench/endurance.h),
// on X11.
#include <gio/gio.h>
#include <glib/gstdio.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/client_launch.h"
#include "bench/drawing_launcher.h"
#include "bench/endurance.h"
#include "bench/hidden_game.h"
#include "bench/process_tree.h"
#include "bench/renderer_variants.h"
#include "bench/summary.h"
#include "bench/timing_marks_log.h"
#include "bench/webgl_figures.h"
#include "demo/demo_portal.h"
#include "platform/timing_marks.h"
#include "tests/support/desktop/screen_capture.h"
#include "tests/support/desktop/session.h"
#include "tests/support/desktop/window_watch.h"
#include "tests/support/main_loop.h"
#include "tests/support/screen_colours.h"

namespace {

using bench::Client;
using bench::CStrings;
using bench::Figure;
using bench::kRendererVariants;
using bench::Profile;
using bench::RunToEnd;
using bench::Start;
using Clock = std::chrono::steady_clock;
using test_support::RunUntil;

constexpr char kNextPath[] = "/bench/next";
constexpr char kCanvasPath[] = "/bench/canvas";
constexpr char kHandOffPrefix[] = "client://loadgame|";
// Memory is read this long after a page's load event, once the engines
// have finished what a load sets off (decoding, the first paints).
constexpr double kSettleSeconds = 2;
constexpr int kSpriteCounts[] = {2000, 8000};
constexpr int kCachedResourceCounts[] = {100, 1000, 10000, 100000};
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
// Launches of a client to profile a canvas of the viewport's size.
constexpr int kProfileAttempts = 3;

// Which address a hand-off step's mark names.
enum class MarkDetail { kAny, kLinkTarget, kNextPage };

// The hand-off's steps, in the order the client takes them, each timed from
// the log-in page's leave beacon by the client's timing marks. The floor
// marks the engine's own steps too (bench/floor.cc); the launcher's and the
// game window's are the client's alone.
struct HandOffStep {
  const char* name;
  // Without one, the next page's request reaching the portal.
  const char* mark;
  MarkDetail detail;
};
constexpr HandOffStep kHandOffSteps[] = {
    {"link's navigation asked about", "navigation-policy",
     MarkDetail::kLinkTarget},
    {"launcher's page ended", "launcher-page-ended", MarkDetail::kAny},
    {"launcher hidden", "launcher-hidden", MarkDetail::kAny},
    {"game window shown", "game-window-shown", MarkDetail::kAny},
    {"next page asked for", "load-requested", MarkDetail::kNextPage},
    {"next page's navigation asked about", "navigation-policy",
     MarkDetail::kNextPage},
    {"link's navigation answered", "navigation-answered", MarkDetail::kAny},
    {"next page's request at the portal", nullptr, MarkDetail::kAny},
    {"next page's response", "response", MarkDetail::kNextPage},
    {"next page committed", "load-committed", MarkDetail::kNextPage},
    {"next page finished loading (UI process)", "load-finished",
     MarkDetail::kNextPage},
    {"game view shown", "game-view-shown", MarkDetail::kAny},
};

// The next page's own timeline, as it reports it (bench/pages/bench_hooks.js),
// in milliseconds after its navigation started: what of the hand-off is the
// page's own work, alike in every client.
struct PageTimelineStep {
  const char* name;
  // The report's field.
  const char* field;
};
constexpr PageTimelineStep kPageTimeline[] = {
    {"response started", "response"},
    {"first subresource asked for", "asked"},
    {"parsed (DOM interactive)", "interactive"},
    {"last subresource in", "fetched"},
    {"its scripts run (DOMContentLoaded)", "scripts"},
    {"load event", "load"},
};

struct Viewport {
  int width = 1532;
  int height = 826;
};

struct Options {
  int rounds = 5;
  int purge_rounds = 3;
  std::string peer = "chromium";
  std::string product = ZERIKATH_BENCH_PRODUCT;
  std::string profile_folder;
  std::string profile_page = "canvas";
  std::string screenshot_folder;
  bool renderer_variants = false;
  int endurance_seconds = 0;
  // Which groups of figures to measure: start-up (with memory and the
  // hand-off), hand-off (alone, without the pauses memory needs), canvas,
  // webgl, purge, hidden (a hidden game, X11 only: bench/hidden_game.h).
  std::string only = "start-up,canvas,webgl,purge";
};

bool Asked(const Options& options, const char* group) {
  g_auto(GStrv) groups = g_strsplit(options.only.c_str(), ",", -1);
  return g_strv_contains(groups, group);
}

double SecondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

double MillisecondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// The figures are read after the client has settled for a while: the
// engine keeps working after its load event.
void Pause(double seconds) {
  RunUntil([] { return false; }, static_cast<int>(seconds * 1000));
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string Resource(const char* path) {
  g_autoptr(GBytes) bytes =
      g_resources_lookup_data(path, G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
  gsize size = 0;
  const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
  return std::string(data, size);
}

std::optional<std::string> QueryValue(const std::string& query,
                                      const std::string& key) {
  g_autoptr(GHashTable) fields =
      g_uri_parse_params(query.c_str(), -1, "&", G_URI_PARAMS_NONE, nullptr);
  const auto* value =
      fields
          ? static_cast<const char*>(g_hash_table_lookup(fields, key.c_str()))
          : nullptr;
  return value ? std::optional<std::string>(value) : std::nullopt;
}

// "WxH", from a page's report of a size.
std::string SizeIn(const local_http::ServedRequest& report) {
  return QueryValue(report.query, "w").value_or("?") + "x" +
         QueryValue(report.query, "h").value_or("?");
}

// The name a page goes by in its reports: "game", or NAME for the bench's
// own /bench/NAME.
std::string PageName(const std::string& path) {
  if (path == demo::kGamePath) {
    return "game";
  }
  const std::string name = path.substr(path.rfind('/') + 1);
  return name.substr(0, name.find('?'));
}

const char* NameOf(Client client) {
  switch (client) {
    case Client::kFloor:
      return "floor";
    case Client::kProduct:
      return "product";
    case Client::kPeer:
      return "chromium";
  }
  return "";
}

// What one launch of a client measured; a figure that did not come is
// missing.
struct Launch {
  // Which launch of the run it was, and of which client: in the log, and in
  // the names of its screenshots.
  std::string label;
  std::optional<double> to_load;
  std::optional<double> to_paint;
  std::optional<double> to_map;
  std::optional<double> to_screen;
  // Pixels of kSpriteColour on screen once a drawing page has been
  // measured.
  std::optional<double> canvas_on_screen;
  std::optional<double> pss_login;
  std::optional<double> pss_game;
  std::optional<double> hand_off;
  // When the log-in page said it was leaving.
  std::optional<Clock::time_point> left;
  // Each of kHandOffSteps, in milliseconds after the leave beacon.
  std::optional<double> hand_off_steps[std::size(kHandOffSteps)];
  // Each of kPageTimeline, as the next page reported it.
  std::optional<double> page_timeline[std::size(kPageTimeline)];
  std::optional<double> fps;
  // How the drawing page says it drew ("webgl", "canvas"), if it says.
  std::string path;
  std::string viewport;
};

void Add(Figure& figure, Client client, const std::optional<double>& value) {
  if (value) {
    figure.samples[client].push_back(*value);
  }
}

// What the launches of each client under one set-up measured.
struct LaunchFigures {
  LaunchFigures() {
    for (size_t index = 0; index < std::size(kSpriteCounts); ++index) {
      const std::string canvas =
          "canvas, " + std::to_string(kSpriteCounts[index]) + " sprites";
      fps[index] = {canvas, "fps", {}};
      canvas_on_screen[index] = {
          canvas + ", on screen after: pixels of one of its colours", "px", {}};
    }
  }

  // A launch that went on from the log-in page to the game page.
  void RecordStartUp(Client client, const Launch& launch) {
    Add(load, client, launch.to_load);
    Add(paint, client, launch.to_paint);
    Add(map, client, launch.to_map);
    Add(screen, client, launch.to_screen);
    Add(pss_login, client, launch.pss_login);
    Add(pss_game, client, launch.pss_game);
    Add(hand_off, client, launch.hand_off);
  }

  // A launch that went on to the canvas of kSpriteCounts[index] sprites.
  void RecordCanvas(size_t index, Client client, const Launch& launch) {
    Add(fps[index], client, launch.fps);
    Add(canvas_on_screen[index], client, launch.canvas_on_screen);
  }

  std::vector<Figure> StartUp() const {
    return {load, paint, screen, map, pss_login, pss_game};
  }
  std::vector<Figure> Canvas() const {
    std::vector<Figure> figures(std::begin(fps), std::end(fps));
    figures.insert(figures.end(), std::begin(canvas_on_screen),
                   std::end(canvas_on_screen));
    return figures;
  }

  Figure load{"start-up: launch to log-in page's load event", "s", {}};
  Figure paint{"start-up: launch to log-in page's first contentful paint",
               "s",
               {}};
  Figure map{"start-up: launch to first mapped window", "s", {}};
  Figure screen{"start-up: launch to log-in page on screen", "s", {}};
  Figure pss_login{"PSS of the process tree, log-in page", "MiB", {}};
  Figure pss_game{"PSS of the process tree, game page", "MiB", {}};
  Figure hand_off{"hand-off: leaving log-in to game page's load event",
                  "s",
                  {}};
  Figure fps[std::size(kSpriteCounts)];
  Figure canvas_on_screen[std::size(kSpriteCounts)];
};

// How busy the machine is: the kernel's load averages over 1, 5 and 15
// minutes.
std::string LoadAverage() {
  std::istringstream fields(ReadFile("/proc/loadavg"));
  std::string one;
  std::string five;
  std::string fifteen;
  fields >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

class Runner : public bench::DrawingLauncher {
 public:
  Runner(Options options)
      : options_(std::move(options)),
        portal_(demo::kDemoPortalPort),
        desktop_(desktop::SessionKind()),
        window_watch_(desktop::WatchWindows(desktop_)),
        have_peer_(g_find_program_in_path(options_.peer.c_str()) != nullptr) {
    for (size_t index = 0; index < std::size(kHandOffSteps); ++index) {
      hand_off_steps_[index] = {
          std::string("hand-off: ") + kHandOffSteps[index].name, "ms", {}};
    }
    for (size_t index = 0; index < std::size(kPageTimeline); ++index) {
      page_timeline_[index] = {
          std::string("next page: ") + kPageTimeline[index].name, "ms", {}};
    }
    for (size_t index = 0; index < std::size(kCachedResourceCounts); ++index) {
      const std::string count = std::to_string(kCachedResourceCounts[index]);
      purge_[index] = {"purge, " + count + " cached resources", "s", {}};
      stall_[index] = {
          "longest main-loop stall during purge of " + count, "ms", {}};
      stall_waiting_[index] = {
          "of that stall, waiting for a core, purge of " + count, "ms", {}};
    }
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
    portal_.Route("/bench/drawing.js",
                  local_http::PageResponse{
                      200,
                      "text/javascript; charset=utf-8",
                      ReadFile(ZERIKATH_BENCH_PAGES_DIR "/drawing.js"),
                      {}});
    if (!have_peer_) {
      std::fprintf(stderr, "%s not found: no peer column\n",
                   options_.peer.c_str());
    }
  }

  void Run() {
    std::printf(
        "%s desktop; load average (1, 5, 15 minutes) at the start: %s\n",
        desktop::NameOf(desktop_), LoadAverage().c_str());
    // Ahead of the progress on the standard error, which may go to the same
    // place.
    std::fflush(stdout);
    if (options_.endurance_seconds > 0) {
      RunEndurance();
    } else if (!options_.profile_folder.empty()) {
      for (Client client : {Client::kProduct, Client::kPeer}) {
        if (client != Client::kPeer || have_peer_) {
          ProfileDrawing(client);
        }
      }
    } else {
      if (options_.renderer_variants) {
        CompareRenderers();
      } else {
        MeasureEverything();
      }
      for (Client client : Clients()) {
        std::printf("viewports seen, %s: %s\n", NameOf(client),
                    viewports_[client].c_str());
      }
    }
    std::printf("load average at the end: %s\n", LoadAverage().c_str());
  }

 private:
  bench::DrawingMeasure MeasureDrawing(
      Client client,
      const std::string& path,
      const bench::LaunchSetUp& set_up) override {
    const Launch launch = Measure(client, path, false, set_up);
    return {launch.fps, launch.canvas_on_screen, launch.path};
  }

  // The client on its game page, played by bench/endurance.h.
  void RunEndurance() {
    if (desktop_ != desktop::Kind::kX11) {
      throw std::runtime_error("the endurance run plays on X11 only");
    }
    Profile profile;
    SendNextLaunchTo(Client::kProduct, demo::kGamePath);
    const GPid pid = Start({options_.product}, profile.Environment());
    Launch launch;
    FollowLaunch(pid, Clock::now(), "game", false, launch);
    const bool played =
        launch.hand_off && bench::PlayForEndurance(options_.endurance_seconds,
                                                   pid, profile, portal_);
    bench::EndProcessTree(pid, 3000);
    if (!played) {
      throw std::runtime_error("the endurance run was not played through");
    }
  }

  void MeasureEverything() {
    for (int round = 1; round <= options_.rounds; ++round) {
      std::fprintf(stderr, "round %d of %d\n", round, options_.rounds);
      if (Asked(options_, "start-up") || Asked(options_, "hand-off")) {
        for (Client client : Clients()) {
          const Launch launch =
              Measure(client, demo::kGamePath, Asked(options_, "start-up"));
          figures_.RecordStartUp(client, launch);
          RecordHandOffSteps(client, launch);
        }
      }
      if (Asked(options_, "start-up")) {
        for (Client client : Clients()) {
          figures_.RecordStartUp(client, MeasureLoginShown(client, {}));
        }
        MeasureSecondClient();
      }
      for (size_t index = 0;
           Asked(options_, "canvas") && index < std::size(kSpriteCounts);
           ++index) {
        for (Client client : Clients()) {
          figures_.RecordCanvas(index, client,
                                Measure(client, CanvasPath(index), false));
        }
      }
      if (Asked(options_, "hidden")) {
        MeasureHiddenGame();
      }
      if (Asked(options_, "webgl")) {
        webgl_.MeasureRound(*this, Clients());
      }
    }
    for (int round = 1;
         Asked(options_, "purge") && round <= options_.purge_rounds; ++round) {
      for (size_t index = 0; index < std::size(kCachedResourceCounts);
           ++index) {
        MeasurePurge(index);
      }
    }
    std::vector<Figure> figures = figures_.StartUp();
    figures.insert(figures.end(),
                   {second_client_, second_client_ratio_, figures_.hand_off});
    const std::vector<Figure> canvas = figures_.Canvas();
    figures.insert(figures.end(), canvas.begin(), canvas.end());
    const std::vector<Figure> webgl = webgl_.Figures();
    figures.insert(figures.end(), webgl.begin(), webgl.end());
    figures.insert(figures.end(), std::begin(purge_), std::end(purge_));
    figures.insert(figures.end(), std::begin(stall_), std::end(stall_));
    figures.insert(figures.end(), std::begin(stall_waiting_),
                   std::end(stall_waiting_));
    const std::vector<Figure> hidden = hidden_game_.Table();
    figures.insert(figures.end(), hidden.begin(), hidden.end());
    std::printf("%s", bench::FormatTable(figures).c_str());
    std::printf(
        "\nThe hand-off's steps, after the log-in page's leave beacon:\n%s",
        bench::FormatTable(
            {std::begin(hand_off_steps_), std::end(hand_off_steps_)})
            .c_str());
    std::printf(
        "\nThe game page's own timeline, after its navigation started:\n%s",
        bench::FormatTable(
            {std::begin(page_timeline_), std::end(page_timeline_)})
            .c_str());
  }

  // The floor and the client under each renderer set-up in turns, the peer
  // once a round and page beside them all: the set-ups are the engine's, and
  // the peer is every set-up's yardstick.
  void CompareRenderers() {
    std::vector<LaunchFigures> figures(std::size(kRendererVariants));
    const auto compare = [&](const auto& measure, const auto& record) {
      if (have_peer_) {
        const Launch peer = measure(Client::kPeer, nullptr);
        for (LaunchFigures& variant : figures) {
          record(variant, Client::kPeer, peer);
        }
      }
      for (size_t index = 0; index < std::size(kRendererVariants); ++index) {
        for (Client client : {Client::kFloor, Client::kProduct}) {
          record(figures[index], client,
                 measure(client, &kRendererVariants[index]));
        }
      }
    };
    const auto start_up = [](LaunchFigures& variant, Client client,
                             const Launch& launch) {
      variant.RecordStartUp(client, launch);
    };
    for (int round = 1; round <= options_.rounds; ++round) {
      std::fprintf(stderr, "round %d of %d\n", round, options_.rounds);
      if (Asked(options_, "start-up")) {
        compare(
            [&](Client client, const bench::RendererVariant* variant) {
              return Measure(client, demo::kGamePath, true, SetUpOf(variant));
            },
            start_up);
        compare(
            [&](Client client, const bench::RendererVariant* variant) {
              return MeasureLoginShown(client, SetUpOf(variant));
            },
            start_up);
      }
      for (size_t sprites = 0;
           Asked(options_, "canvas") && sprites < std::size(kSpriteCounts);
           ++sprites) {
        compare(
            [&](Client client, const bench::RendererVariant* variant) {
              return Measure(client, CanvasPath(sprites), false,
                             SetUpOf(variant));
            },
            [sprites](LaunchFigures& variant, Client client,
                      const Launch& launch) {
              variant.RecordCanvas(sprites, client, launch);
            });
      }
    }
    for (size_t index = 0; index < std::size(kRendererVariants); ++index) {
      const bench::RendererVariant& variant = kRendererVariants[index];
      std::string settings;
      for (const std::string& setting : variant.settings) {
        settings += (settings.empty() ? "" : " ") + setting;
      }
      std::vector<Figure> table = figures[index].StartUp();
      table.push_back(figures[index].hand_off);
      const std::vector<Figure> canvas = figures[index].Canvas();
      table.insert(table.end(), canvas.begin(), canvas.end());
      std::printf("\nThe floor and the client with %s (%s):\n%s", variant.name,
                  settings.c_str(), bench::FormatTable(table).c_str());
    }
  }

  // The client's game window showing a game that the player then leaves
  // alone (bench/hidden_game.h).
  void MeasureHiddenGame() {
    if (desktop_ != desktop::Kind::kX11) {
      std::fprintf(stderr, "  hidden game: measured on X11 only\n");
      return;
    }
    // The canvas of 2 000 sprites, with its game clock.
    SendNextLaunchTo(Client::kProduct, CanvasPath(0) + "&timer");
    Launched(Client::kProduct, {},
             [&](GPid pid, Clock::time_point start, Launch& launch) {
               FollowLaunch(pid, start, "canvas", false, launch,
                            [&] { hidden_game_.Measure(pid, portal_); });
             });
  }

  // A renderer set-up of bench/renderer_variants.h as a launch's, named
  // after its place there.
  static bench::LaunchSetUp SetUpOf(const bench::RendererVariant* variant) {
    if (!variant) {
      return {};
    }
    return {"set-up-" + std::to_string(variant - std::begin(kRendererVariants)),
            variant->settings,
            {}};
  }

  static std::string CanvasPath(size_t index) {
    return std::string(kCanvasPath) +
           "?sprites=" + std::to_string(kSpriteCounts[index]);
  }

  std::vector<Client> Clients() const {
    std::vector<Client> clients = {Client::kFloor, Client::kProduct};
    if (have_peer_) {
      clients.push_back(Client::kPeer);
    }
    return clients;
  }

  std::vector<std::string> Command(Client client,
                                   const Profile& profile) const {
    const std::string login = portal_.Url(demo::kLoginPath);
    const std::string width = std::to_string(game_viewport_.width);
    const std::string height = std::to_string(game_viewport_.height);
    switch (client) {
      case Client::kFloor:
        return {ZERIKATH_BENCH_FLOOR, login, width, height};
      case Client::kProduct:
        // The demo build's channel opens this portal's log-in page.
        return {options_.product};
      case Client::kPeer:
        // As root the peer's sandbox cannot start; its renderer runs
        // unsandboxed, which costs it nothing measurable here.
        return {options_.peer,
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

  // The first report of `event` by the page `page` since `since`; a page
  // may add fields of its own to the report.
  std::optional<local_http::ServedRequest> EventFrom(
      const std::string& page,
      const std::string& event,
      Clock::time_point since = {}) const {
    for (const local_http::ServedRequest& request : portal_.requests()) {
      if (request.path == demo::kBeaconPath && request.received_at >= since &&
          QueryValue(request.query, "page") == page &&
          QueryValue(request.query, "event") == event) {
        return request;
      }
    }
    return std::nullopt;
  }

  // Runs the loop until `page` has reported `event` since `since`, for at
  // most `timeout_ms`: the report.
  std::optional<local_http::ServedRequest> AwaitEvent(const std::string& page,
                                                      const std::string& event,
                                                      Clock::time_point since,
                                                      int timeout_ms) const {
    std::optional<local_http::ServedRequest> report;
    RunUntil(
        [&] {
          report = EventFrom(page, event, since);
          return report.has_value();
        },
        timeout_ms);
    return report;
  }

  // When that report arrived.
  std::optional<Clock::time_point> Beacon(const std::string& page,
                                          const std::string& event,
                                          Clock::time_point since) const {
    const auto request = EventFrom(page, event, since);
    return request ? std::optional(request->received_at) : std::nullopt;
  }

  // Launches `client` on the log-in page, and once that is measured sends
  // it on to `next_path` (for the client, through a hand-off address); under
  // `set_up`.
  Launch Measure(Client client,
                 const std::string& next_path,
                 bool measure_memory,
                 const bench::LaunchSetUp& set_up = {}) {
    const std::string next_page = PageName(next_path);
    const std::string link_target = SendNextLaunchTo(client, next_path);
    Launch launch = Launched(
        client, set_up,
        [&](GPid pid, Clock::time_point start, Launch& launch) {
          FollowLaunch(pid, start, next_page, measure_memory, launch);
        },
        [&](const Profile& profile, Launch& launch) {
          ReadHandOffSteps(profile, link_target, next_path, launch);
        });
    ReadPageReports(client, next_page, launch);
    Log(next_path, launch);
    return launch;
  }

  // Starts `client` in a fresh profile, under `set_up`; `follow` measures
  // it, then it is ended, and `read` reads what it left in its profile. The
  // launch.
  Launch Launched(
      Client client,
      const bench::LaunchSetUp& set_up,
      const std::function<void(GPid, Clock::time_point, Launch&)>& follow,
      const std::function<void(const Profile&, Launch&)>& read = nullptr) {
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
    bench::EndProcessTree(pid, 3000);
    if (read) {
      read(profile, launch);
    }
    return launch;
  }

  // Has the next launch's log-in page, once measured, send `client` on to
  // `next_path` (the product through a hand-off address); the address its
  // link will have.
  std::string SendNextLaunchTo(Client client, const std::string& next_path) {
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

  // Two clients of the product side by side on their game pages, the
  // second with a profile of its own, as a player of two accounts runs
  // them: what the second costs, against what the first cost alone.
  void MeasureSecondClient() {
    Profile profile;
    SendNextLaunchTo(Client::kProduct, demo::kGamePath);
    Launch first;
    const GPid first_pid = Start({options_.product}, profile.Environment());
    if (!first_pid) {
      return;
    }
    FollowLaunch(first_pid, Clock::now(), "game", true, first);
    SendNextLaunchTo(Client::kProduct, demo::kGamePath);
    Launch second;
    const GPid second_pid =
        Start({options_.product, "--profile", "second"}, profile.Environment());
    if (second_pid) {
      FollowLaunch(second_pid, Clock::now(), "game", true, second);
      bench::EndProcessTree(second_pid, 3000);
    }
    bench::EndProcessTree(first_pid, 3000);
    std::fprintf(stderr, "  second client beside the first: %s MiB, alone %s\n",
                 Text(second.pss_game).c_str(), Text(first.pss_game).c_str());
    if (first.pss_game && second.pss_game) {
      second_client_.samples[Client::kProduct].push_back(*second.pss_game);
      second_client_ratio_.samples[Client::kProduct].push_back(
          *second.pss_game / *first.pss_game);
    }
  }

  // Times the log-in page's first paint and its load, then lets the page on
  // to `next_page` and times the way there; memory after each page when
  // asked, and a canvas page's frame rate, with what the screen shows of it
  // then.
  void FollowLaunch(GPid pid,
                    Clock::time_point start,
                    const std::string& next_page,
                    bool measure_memory,
                    Launch& launch,
                    const std::function<void()>& on_next_page = nullptr) {
    const auto login = AwaitEvent("login", "load", start, 30000);
    if (!login) {
      return;
    }
    launch.to_load = SecondsBetween(start, login->received_at);
    launch.to_paint = FirstPaint(start);
    if (measure_memory) {
      Pause(kSettleSeconds);
      launch.pss_login = bench::ProcessTreePssMiB(pid);
    }
    RunUntil([&] { return portal_.Holding(kNextPath); }, 10000);
    portal_.Release(kNextPath);
    const auto arrived = AwaitEvent(next_page, "load", start, 10000);
    const auto left = Beacon("login", "leave", start);
    if (!arrived || !left) {
      return;
    }
    launch.hand_off = SecondsBetween(*left, arrived->received_at);
    launch.left = left;
    // Sent just after the load event's report, and read once the client
    // has ended.
    AwaitEvent(next_page, "timeline", start, 5000);
    if (on_next_page) {
      on_next_page();
    }
    if (measure_memory) {
      Pause(kSettleSeconds);
      launch.pss_game = bench::ProcessTreePssMiB(pid);
    }
    if (next_page != "game" && AwaitEvent(next_page, "fps", start, 30000)) {
      launch.canvas_on_screen =
          PixelsOnScreen(kSpriteColour, launch.label + "-canvas");
    }
  }

  // When the log-in page first painted, from its report of how long ago
  // that was (which may come after its load event's).
  std::optional<double> FirstPaint(Clock::time_point start) const {
    const auto paint = AwaitEvent("login", "paint", start, 5000);
    if (!paint) {
      return std::nullopt;
    }
    const double ago_ms =
        std::atof(QueryValue(paint->query, "ago").value_or("0").c_str());
    return SecondsBetween(start, paint->received_at) - ago_ms / 1000;
  }

  // How many pixels of `colour` the whole screen shows now; the screen is
  // kept as NAME.
  std::optional<double> PixelsOnScreen(std::uint32_t colour,
                                       const std::string& name) const {
    // Shared with the read, which a timeout here would not stop.
    auto pixels = std::make_shared<std::optional<double>>();
    auto read = std::make_shared<bool>(false);
    desktop::ReadScreen(desktop_, [this, pixels, read, colour, name](
                                      platform::GObjectPtr<GdkPixbuf> screen) {
      *read = true;
      if (screen) {
        Keep(screen.get(), name);
        *pixels = test_support::CountColour(screen.get(), colour);
      }
    });
    RunUntil([&] { return *read; }, 60000);
    return *pixels;
  }

  // Launches `client` on the log-in page, which stays there, and watches
  // the screen until it shows the page: the launch, with only that time.
  Launch MeasureLoginShown(Client client, const bench::LaunchSetUp& set_up) {
    portal_.Route(kNextPath,
                  local_http::PageResponse{200, "text/plain", "", {}});
    portal_.Release(kNextPath);
    portal_.ClearRequests();
    return Launched(client, set_up,
                    [&](GPid, Clock::time_point start, Launch& launch) {
                      launch.to_screen = WhenLoginShown(start, launch.label);
                    });
  }

  // Reads the screen again and again until it shows the log-in page: how
  // long after `start` the first read that saw it was asked for. A read is
  // asked for once the one before has come, and kScreenReadInterval after
  // it was asked for: the time is good to one read's length. The screen
  // that showed the page is kept as NAME-login.
  std::optional<double> WhenLoginShown(Clock::time_point start,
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
                desktop_, [this, reads, now,
                           name](platform::GObjectPtr<GdkPixbuf> screen) {
                  reads->reading = false;
                  ++reads->count;
                  if (screen && test_support::CountColour(screen.get(),
                                                          kLoginFieldColour) >=
                                    kLoginShownPixels) {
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
    std::fprintf(stderr,
                 "  %-20s log-in page on screen after %s s (%d reads)\n",
                 name.c_str(), Text(shown).c_str(), reads->count);
    return shown;
  }

  // Keeps `screen` as NAME.png in the screenshot folder, if one was asked
  // for.
  void Keep(GdkPixbuf* screen, const std::string& name) const {
    if (options_.screenshot_folder.empty()) {
      return;
    }
    const std::string path = options_.screenshot_folder + "/" + name + ".png";
    g_autoptr(GError) error = nullptr;
    if (!gdk_pixbuf_save(screen, path.c_str(), "png", &error, nullptr)) {
      std::fprintf(stderr, "  cannot keep %s: %s\n", path.c_str(),
                   error->message);
    }
  }

  // Samples every process of `client` with call graphs while it draws 8 000
  // sprites on the drawing page asked for (after the page's own warm-up),
  // and writes the recording and two summaries of it (by process and
  // library, by process and function) into the profile folder; then counts,
  // by thread, the page faults and the shared-memory buffers made over as
  // long again (a frame drawn into fresh shared memory faults in every page
  // of it). A canvas that took its size before the view had its own is not
  // the one to profile: the client is launched again then, up to
  // kProfileAttempts times.
  void ProfileDrawing(Client client) {
    for (int attempt = 1; attempt <= kProfileAttempts; ++attempt) {
      if (ProfileDrawingOnce(client)) {
        return;
      }
      std::fprintf(stderr,
                   "  the canvas took its size before the view had its own: "
                   "not profiled\n");
    }
  }

  // One launch of ProfileDrawing; whether the canvas it profiled was the
  // viewport's size.
  bool ProfileDrawingOnce(Client client) {
    const std::string& page = options_.profile_page;
    const std::string path = "/bench/" + page + "?sprites=8000";
    SendNextLaunchTo(client, path);
    // Every file of this client's profile: STEM.perf.data, STEM.counts.txt
    // and the summaries.
    const std::string stem =
        options_.profile_folder + "/" + page + "-" + NameOf(client);
    const std::string data = stem + ".perf.data";
    bool fits = false;
    const Launch launch = Launched(
        client, {}, [&](GPid pid, Clock::time_point start, Launch& launch) {
          FollowLaunch(pid, start, page, false, launch, [&] {
            RunUntil([&] { return CanvasFitsViewport(page).has_value(); },
                     10000);
            fits = CanvasFitsViewport(page).value_or(false);
            if (fits) {
              RecordProfile(pid, data, stem + ".counts.txt");
            }
          });
        });
    if (!fits) {
      return false;
    }
    const std::pair<const char*, const char*> summaries[] = {
        {"comm,dso", ".by-library.txt"},
        {"comm,dso,symbol", ".by-function.txt"}};
    for (const auto& [sort, suffix] : summaries) {
      if (const auto text = RunToEnd({"perf", "report", "-i", data, "--stdio",
                                      "--no-children", "-g", "none", "--sort",
                                      sort, "--percent-limit", "0.5"})) {
        g_file_set_contents((stem + suffix).c_str(), text->c_str(), -1,
                            nullptr);
      }
    }
    Log(path, launch);
    return true;
  }

  // Once the page has had a while to warm up: 5 s of samples of every
  // process of the tree `pid` leads into `data`, then 5 s of counts of page
  // faults and shared-memory buffers made, by thread, into `counts`.
  static void RecordProfile(GPid pid,
                            const std::string& data,
                            const std::string& counts) {
    Pause(2);
    std::string pids;
    for (pid_t process : bench::ProcessTree(pid)) {
      pids += (pids.empty() ? "" : ",") + std::to_string(process);
    }
    RunToEnd({"perf", "record", "-F", "499", "-g", "-o", data, "-p", pids, "--",
              "sleep", "5"});
    RunToEnd({"perf", "stat", "--per-thread", "-e",
              "page-faults,syscalls:sys_enter_memfd_create", "-o", counts, "-p",
              pids, "--", "sleep", "5"});
  }

  // Whether the drawing page's canvas took the size of the viewport, which
  // the page reports at its load event; nothing until both reports have
  // come.
  std::optional<bool> CanvasFitsViewport(const std::string& page) const {
    const auto sized = EventFrom(page, "sized");
    const auto viewport = EventFrom(page, "viewport");
    if (!sized || !viewport) {
      return std::nullopt;
    }
    return SizeIn(*sized) == SizeIn(*viewport);
  }

  // The hand-off's steps from the client's timing marks and the portal's
  // log of requests.
  void ReadHandOffSteps(const Profile& profile,
                        const std::string& link_target,
                        const std::string& next_path,
                        Launch& launch) const {
    if (!launch.left) {
      return;
    }
    const std::vector<bench::TimingMarkLine> marks =
        bench::ParseTimingMarks(ReadFile(profile.timing_marks()));
    const std::string next_url = portal_.Url(next_path);
    // The leave beacon reaches the portal through the network process, the
    // link's navigation reaches the client's UI process another way: either
    // may come first, so a step may be a little before the beacon.
    const Clock::time_point since =
        *launch.left - std::chrono::milliseconds(20);
    for (size_t index = 0; index < std::size(kHandOffSteps); ++index) {
      const HandOffStep& step = kHandOffSteps[index];
      std::optional<Clock::time_point> at;
      if (!step.mark) {
        at = RequestArrival(next_url, *launch.left);
      } else if (step.detail == MarkDetail::kAny) {
        at = bench::FirstMark(marks, step.mark, since);
      } else {
        at = bench::FirstMark(
            marks, step.mark, since,
            platform::AddressForTimingMark(
                step.detail == MarkDetail::kLinkTarget ? link_target
                                                       : next_url));
      }
      if (at) {
        launch.hand_off_steps[index] = MillisecondsBetween(*launch.left, *at);
      }
    }
  }

  // When the portal received the first request for `url` after `since`.
  std::optional<Clock::time_point> RequestArrival(
      const std::string& url,
      Clock::time_point since) const {
    for (const local_http::ServedRequest& request : portal_.requests()) {
      if (request.received_at >= since &&
          portal_.Url(request.path) + (request.query.empty() ? "" : "?") +
                  request.query ==
              url) {
        return request.received_at;
      }
    }
    return std::nullopt;
  }

  // What the pages reported of themselves: the viewport `next_page` saw
  // (the client's sizes the others' windows), its own timeline, and the
  // canvas's frame rate where it drew at the viewport's size.
  void ReadPageReports(Client client,
                       const std::string& next_page,
                       Launch& launch) {
    if (const auto viewport = EventFrom(next_page, "viewport")) {
      launch.viewport = next_page + " " + SizeIn(*viewport);
      if (client == Client::kProduct && next_page == "game") {
        // The others are sized to show what the client's game window shows.
        game_viewport_ = {
            std::atoi(QueryValue(viewport->query, "w").value_or("0").c_str()),
            std::atoi(QueryValue(viewport->query, "h").value_or("0").c_str())};
      }
    }
    if (const auto timeline = EventFrom(next_page, "timeline")) {
      for (size_t index = 0; index < std::size(kPageTimeline); ++index) {
        const std::string value =
            QueryValue(timeline->query, kPageTimeline[index].field)
                .value_or("");
        if (!value.empty()) {
          launch.page_timeline[index] = std::atof(value.c_str());
        }
      }
    }
    if (const auto fps = EventFrom(next_page, "fps")) {
      launch.path = QueryValue(fps->query, "path").value_or("");
      // A canvas that took its size before the view had its own is drawn
      // stretched, or not at all, and its frame rate is not that of the
      // viewport's canvas.
      const auto sized = EventFrom(next_page, "sized");
      if (sized && SizeIn(*sized) == SizeIn(*fps)) {
        launch.fps =
            std::atof(QueryValue(fps->query, "value").value_or("0").c_str());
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

  static void Log(const std::string& next_path, const Launch& launch) {
    std::fprintf(
        stderr,
        "  %-20s %-22s load %s paint %s map %s handoff %s fps %s %s"
        "canvas on screen %s %s\n",
        launch.label.c_str(), next_path.c_str(), Text(launch.to_load).c_str(),
        Text(launch.to_paint).c_str(), Text(launch.to_map).c_str(),
        Text(launch.hand_off).c_str(), Text(launch.fps).c_str(),
        launch.path.empty() ? "" : ("(" + launch.path + ") ").c_str(),
        Text(launch.canvas_on_screen).c_str(), launch.viewport.c_str());
  }

  static std::string Text(const std::optional<double>& value) {
    return value ? std::to_string(*value) : "-";
  }

  void RecordHandOffSteps(Client client, const Launch& launch) {
    for (size_t index = 0; index < std::size(kHandOffSteps); ++index) {
      Add(hand_off_steps_[index], client, launch.hand_off_steps[index]);
    }
    for (size_t index = 0; index < std::size(kPageTimeline); ++index) {
      Add(page_timeline_[index], client, launch.page_timeline[index]);
    }
  }

  void MeasurePurge(size_t index) {
    Profile profile;
    const int count = kCachedResourceCounts[index];
    const std::optional<std::string> output = RunToEnd(
        {ZERIKATH_BENCH_PURGE, std::to_string(count)}, profile.Environment());
    if (!output) {
      std::fprintf(stderr, "  purge of %d failed\n", count);
      return;
    }
    int cached = 0;
    double purge_ms = 0;
    double stall_ms = 0;
    double waiting_ms = 0;
    if (std::sscanf(output->c_str(),
                    "cached=%d purge_ms=%lf longest_stall_ms=%lf "
                    "stall_waiting_ms=%lf",
                    &cached, &purge_ms, &stall_ms, &waiting_ms) != 4) {
      return;
    }
    std::fprintf(stderr,
                 "  purge    %6d asked, %6d cached: %.0f ms, "
                 "longest stall %.1f ms (%.1f ms of it waiting for a core)\n",
                 count, cached, purge_ms, stall_ms, waiting_ms);
    purge_[index].samples[Client::kProduct].push_back(purge_ms / 1000);
    stall_[index].samples[Client::kProduct].push_back(stall_ms);
    stall_waiting_[index].samples[Client::kProduct].push_back(waiting_ms);
  }

  const Options options_;
  demo::DemoPortal portal_;
  const desktop::Kind desktop_;
  const std::unique_ptr<desktop::WindowWatch> window_watch_;
  const bool have_peer_;
  Viewport game_viewport_;
  std::map<Client, std::string> viewports_;
  int launches_ = 0;

  LaunchFigures figures_;
  bench::WebGlFigures webgl_;
  Figure second_client_{
      "PSS of a second client beside the first (own profile), game page",
      "MiB",
      {}};
  Figure second_client_ratio_{"PSS of that second client / of the first alone",
                              "x",
                              {}};
  Figure hand_off_steps_[std::size(kHandOffSteps)];
  Figure page_timeline_[std::size(kPageTimeline)];
  Figure purge_[std::size(kCachedResourceCounts)];
  Figure stall_[std::size(kCachedResourceCounts)];
  Figure stall_waiting_[std::size(kCachedResourceCounts)];
  bench::HiddenGameFigures hidden_game_;
};

}  // namespace

int main(int argc, char** argv) {
  Options options;
  g_autofree char* peer = nullptr;
  g_autofree char* product = nullptr;
  g_autofree char* profile_folder = nullptr;
  g_autofree char* only = nullptr;
  g_autofree char* screenshot_folder = nullptr;
  g_autofree char* profile_page = nullptr;
  gboolean renderer_variants = FALSE;
  const GOptionEntry entries[] = {
      {"rounds", 'n', G_OPTION_FLAG_NONE, G_OPTION_ARG_INT, &options.rounds,
       "Launches of each client for each page (default 5)", "N"},
      {"purge-rounds", 0, G_OPTION_FLAG_NONE, G_OPTION_ARG_INT,
       &options.purge_rounds, "Purges of each size (default 3)", "N"},
      {"peer", 0, G_OPTION_FLAG_NONE, G_OPTION_ARG_STRING, &peer,
       "The browser to compare with (default chromium)", "COMMAND"},
      {"product", 0, G_OPTION_FLAG_NONE, G_OPTION_ARG_FILENAME, &product,
       "Another build of the demo client, to compare before and after", "PATH"},
      {"only", 0, G_OPTION_FLAG_NONE, G_OPTION_ARG_STRING, &only,
       "Measure only these, comma-separated: start-up, hand-off, canvas, "
       "webgl, purge, hidden (default start-up,canvas,webgl,purge)",
       "FIGURES"},
      {"profile-into", 0, G_OPTION_FLAG_NONE, G_OPTION_ARG_FILENAME,
       &profile_folder,
       "Record perf profiles of a drawing page into FOLDER instead of "
       "measuring",
       "FOLDER"},
      {"profile-page", 0, G_OPTION_FLAG_NONE, G_OPTION_ARG_STRING,
       &profile_page, "The page to profile: canvas (default) or webgl", "PAGE"},
      {"renderer-variants", 0, G_OPTION_FLAG_NONE, G_OPTION_ARG_NONE,
       &renderer_variants,
       "Compare the engine's renderer set-ups (start-up and canvas) instead",
       nullptr},
      {"screenshots-into", 0, G_OPTION_FLAG_NONE, G_OPTION_ARG_FILENAME,
       &screenshot_folder,
       "Keep the screens read after each page in FOLDER, as PNG files",
       "FOLDER"},
      {"endurance", 0, G_OPTION_FLAG_NONE, G_OPTION_ARG_INT,
       &options.endurance_seconds,
       "Play the client for SECONDS as a player would, and follow its "
       "process tree, instead of measuring",
       "SECONDS"},
      {}};
  g_autoptr(GOptionContext) context = g_option_context_new(nullptr);
  g_option_context_add_main_entries(context, entries, nullptr);
  g_autoptr(GError) error = nullptr;
  if (!g_option_context_parse(context, &argc, &argv, &error)) {
    std::fprintf(stderr, "%s\n", error->message);
    return 2;
  }
  if (peer) {
    options.peer = peer;
  }
  if (product) {
    options.product = product;
  }
  if (profile_folder) {
    options.profile_folder = profile_folder;
  }
  if (only) {
    options.only = only;
  }
  if (screenshot_folder) {
    options.screenshot_folder = screenshot_folder;
  }
  if (profile_page) {
    options.profile_page = profile_page;
  }
  if (options.profile_page != "canvas" && options.profile_page != "webgl") {
    std::fprintf(stderr, "--profile-page: canvas or webgl, not %s\n",
                 options.profile_page.c_str());
    return 2;
  }
  options.renderer_variants = renderer_variants;
  try {
    Runner(options).Run();
  } catch (const std::exception& problem) {
    std::fprintf(stderr, "zerikath-bench: %s\n", problem.what());
    return 1;
  }
  return 0;
}
