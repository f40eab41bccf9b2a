// Runs the floor, the client and Chromium in turns on the demo portal's
// pages and prints one table of what each costs. Needs an X session (with a
// window manager), the portal's port 47620 free, and runs as the client's
// demo build expects; bench/RESULTS.md has a run and how to read it.
//
//   zerikath-bench [--rounds N] [--purge-rounds N] [--peer COMMAND]
//                  [--product PATH]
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
#include <string>
#include <vector>

#include "bench/client_launch.h"
#include "bench/map_watch.h"
#include "bench/process_tree.h"
#include "bench/summary.h"
#include "demo/demo_portal.h"
#include "tests/support/main_loop.h"

namespace {

using bench::Client;
using bench::CStrings;
using bench::Figure;
using bench::Profile;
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
constexpr int kCachedResourceCounts[] = {100, 1000, 10000};

struct Viewport {
  int width = 1532;
  int height = 826;
};

struct Options {
  int rounds = 5;
  int purge_rounds = 3;
  std::string peer = "chromium";
  std::string product = ZERIKATH_BENCH_PRODUCT;
};

double SecondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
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
  std::optional<double> to_load;
  std::optional<double> to_map;
  std::optional<double> pss_login;
  std::optional<double> pss_game;
  std::optional<double> hand_off;
  std::optional<double> fps;
  std::string viewport;
};

class Runner {
 public:
  Runner(Options options)
      : options_(std::move(options)),
        portal_(demo::kDemoPortalPort),
        have_peer_(g_find_program_in_path(options_.peer.c_str()) != nullptr) {
    // Every page the portal serves also runs the benchmark's hooks.
    portal_.Route("/portal.js",
                  local_http::PageResponse{
                      200,
                      "text/javascript; charset=utf-8",
                      Resource("/zerikath/demo/portal.js") +
                          ReadFile(ZERIKATH_BENCH_PAGES_DIR "/bench_hooks.js"),
                      {}});
    const std::string canvas =
        ReadFile(ZERIKATH_BENCH_PAGES_DIR "/canvas.html");
    portal_.Route(
        kCanvasPath,
        local_http::PageResponse{200, "text/html; charset=utf-8", canvas, {}});
    if (!have_peer_) {
      std::fprintf(stderr, "%s not found: no peer column\n",
                   options_.peer.c_str());
    }
  }

  void Run() {
    for (int round = 1; round <= options_.rounds; ++round) {
      std::fprintf(stderr, "round %d of %d\n", round, options_.rounds);
      for (Client client : Clients()) {
        Record(client, Measure(client, demo::kGamePath, true));
      }
      MeasureSecondClient();
      for (size_t index = 0; index < std::size(kSpriteCounts); ++index) {
        const std::string path = std::string(kCanvasPath) + "?sprites=" +
                                 std::to_string(kSpriteCounts[index]);
        for (Client client : Clients()) {
          const Launch launch = Measure(client, path, false);
          if (launch.fps) {
            fps_[index].samples[client].push_back(*launch.fps);
          }
        }
      }
    }
    for (int round = 1; round <= options_.purge_rounds; ++round) {
      for (size_t index = 0; index < std::size(kCachedResourceCounts);
           ++index) {
        MeasurePurge(index);
      }
    }
    std::vector<Figure> figures = {load_,          map_,
                                   pss_login_,     pss_game_,
                                   second_client_, second_client_ratio_,
                                   hand_off_};
    figures.insert(figures.end(), std::begin(fps_), std::end(fps_));
    figures.insert(figures.end(), std::begin(purge_), std::end(purge_));
    figures.insert(figures.end(), std::begin(stall_), std::end(stall_));
    std::printf("%s", bench::FormatTable(figures).c_str());
    for (Client client : Clients()) {
      std::printf("viewports seen, %s: %s\n", NameOf(client),
                  viewports_[client].c_str());
    }
  }

 private:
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
                "--ozone-platform=x11"};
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

  // When that report arrived.
  std::optional<Clock::time_point> Beacon(const std::string& page,
                                          const std::string& event,
                                          Clock::time_point since) const {
    const auto request = EventFrom(page, event, since);
    return request ? std::optional(request->received_at) : std::nullopt;
  }

  // Launches `client` on the log-in page, and once that is measured sends
  // it on to `next_path` (for the client, through a hand-off address).
  Launch Measure(Client client,
                 const std::string& next_path,
                 bool measure_memory) {
    const std::string next_page =
        next_path == demo::kGamePath ? "game" : "canvas";
    SendNextLaunchTo(client, next_path);

    Launch launch;
    Profile profile;
    const Clock::time_point start = Clock::now();
    const GPid pid = Start(Command(client, profile), profile.Environment());
    if (!pid) {
      return launch;
    }
    FollowLaunch(pid, start, next_page, measure_memory, launch);
    bench::EndProcessTree(pid, 3000);
    ReadPageReports(client, next_page, launch);
    Log(client, next_path, launch);
    return launch;
  }

  // Has the next launch's log-in page, once measured, send `client` on to
  // `next_path` (the product through a hand-off address).
  void SendNextLaunchTo(Client client, const std::string& next_path) {
    std::string target = portal_.Url(next_path);
    if (client == Client::kProduct) {
      target = kHandOffPrefix + target;
    }
    portal_.Route(kNextPath,
                  local_http::PageResponse{200, "text/plain", target, {}});
    portal_.Hold(kNextPath);
    portal_.ClearRequests();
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

  // Times the log-in page's load and the first window, then lets the page
  // on to `next_page` and times the way there; memory after each page when
  // asked, and a canvas page's frame rate.
  void FollowLaunch(GPid pid,
                    Clock::time_point start,
                    const std::string& next_page,
                    bool measure_memory,
                    Launch& launch) {
    std::optional<Clock::time_point> login;
    RunUntil(
        [&] {
          login = Beacon("login", "load", start);
          return login.has_value();
        },
        30000);
    if (const auto map = map_watch_.FirstMapSince(start)) {
      launch.to_map = SecondsBetween(start, *map);
    }
    if (!login) {
      return;
    }
    launch.to_load = SecondsBetween(start, *login);
    if (measure_memory) {
      Pause(kSettleSeconds);
      launch.pss_login = bench::ProcessTreePssMiB(pid);
    }
    RunUntil([&] { return portal_.Holding(kNextPath); }, 10000);
    portal_.Release(kNextPath);
    std::optional<Clock::time_point> arrived;
    RunUntil(
        [&] {
          arrived = Beacon(next_page, "load", start);
          return arrived.has_value();
        },
        10000);
    const auto left = Beacon("login", "leave", start);
    if (!arrived || !left) {
      return;
    }
    launch.hand_off = SecondsBetween(*left, *arrived);
    if (measure_memory) {
      Pause(kSettleSeconds);
      launch.pss_game = bench::ProcessTreePssMiB(pid);
    }
    if (next_page == "canvas") {
      RunUntil([&] { return EventFrom("canvas", "fps").has_value(); }, 30000);
    }
  }

  // What the pages reported of themselves: the viewport `next_page` saw
  // (the client's sizes the others' windows), and the canvas's frame rate.
  void ReadPageReports(Client client,
                       const std::string& next_page,
                       Launch& launch) {
    if (const auto viewport = EventFrom(next_page, "viewport")) {
      launch.viewport = next_page + " " +
                        QueryValue(viewport->query, "w").value_or("?") + "x" +
                        QueryValue(viewport->query, "h").value_or("?");
      if (client == Client::kProduct && next_page == "game") {
        // The others are sized to show what the client's game window shows.
        game_viewport_ = {
            std::atoi(QueryValue(viewport->query, "w").value_or("0").c_str()),
            std::atoi(QueryValue(viewport->query, "h").value_or("0").c_str())};
      }
    }
    if (const auto fps = EventFrom("canvas", "fps")) {
      launch.fps =
          std::atof(QueryValue(fps->query, "value").value_or("0").c_str());
    }
    if (!launch.viewport.empty() &&
        viewports_[client].find(launch.viewport) == std::string::npos) {
      viewports_[client] +=
          (viewports_[client].empty() ? "" : ", ") + launch.viewport;
    }
  }

  static void Log(Client client,
                  const std::string& next_path,
                  const Launch& launch) {
    std::fprintf(stderr, "  %-8s %-22s load %s map %s handoff %s fps %s %s\n",
                 NameOf(client), next_path.c_str(),
                 Text(launch.to_load).c_str(), Text(launch.to_map).c_str(),
                 Text(launch.hand_off).c_str(), Text(launch.fps).c_str(),
                 launch.viewport.c_str());
  }

  static std::string Text(const std::optional<double>& value) {
    return value ? std::to_string(*value) : "-";
  }

  void Record(Client client, const Launch& launch) {
    const std::pair<Figure*, const std::optional<double>*> figures[] = {
        {&load_, &launch.to_load},
        {&map_, &launch.to_map},
        {&pss_login_, &launch.pss_login},
        {&pss_game_, &launch.pss_game},
        {&hand_off_, &launch.hand_off}};
    for (const auto& [figure, value] : figures) {
      if (*value) {
        figure->samples[client].push_back(**value);
      }
    }
  }

  void MeasurePurge(size_t index) {
    Profile profile;
    const int count = kCachedResourceCounts[index];
    g_autofree char* output = nullptr;
    std::vector<std::string> argv = {ZERIKATH_BENCH_PURGE,
                                     std::to_string(count)};
    std::vector<std::string> environment = profile.Environment();
    std::vector<char*> args = CStrings(argv);
    std::vector<char*> env = CStrings(environment);
    int status = 0;
    g_autoptr(GError) error = nullptr;
    if (!g_spawn_sync(nullptr, args.data(), env.data(), G_SPAWN_DEFAULT,
                      nullptr, nullptr, &output, nullptr, &status, &error) ||
        !g_spawn_check_wait_status(status, nullptr)) {
      std::fprintf(stderr, "  purge of %d failed\n", count);
      return;
    }
    int cached = 0;
    double purge_ms = 0;
    double stall_ms = 0;
    if (std::sscanf(output, "cached=%d purge_ms=%lf longest_stall_ms=%lf",
                    &cached, &purge_ms, &stall_ms) != 3) {
      return;
    }
    std::fprintf(stderr,
                 "  purge    %5d asked, %5d cached: %.0f ms, "
                 "longest stall %.1f ms\n",
                 count, cached, purge_ms, stall_ms);
    purge_[index].samples[Client::kProduct].push_back(purge_ms / 1000);
    stall_[index].samples[Client::kProduct].push_back(stall_ms);
  }

  const Options options_;
  demo::DemoPortal portal_;
  const bool have_peer_;
  bench::MapWatch map_watch_;
  Viewport game_viewport_;
  std::map<Client, std::string> viewports_;

  Figure load_{"start-up: launch to log-in page's load event", "s", {}};
  Figure map_{"start-up: launch to first mapped window", "s", {}};
  Figure pss_login_{"PSS of the process tree, log-in page", "MiB", {}};
  Figure pss_game_{"PSS of the process tree, game page", "MiB", {}};
  Figure second_client_{
      "PSS of a second client beside the first (own profile), game page",
      "MiB",
      {}};
  Figure second_client_ratio_{"PSS of that second client / of the first alone",
                              "x",
                              {}};
  Figure hand_off_{"hand-off: leaving log-in to game page's load event",
                   "s",
                   {}};
  Figure fps_[2] = {{"canvas, 2000 sprites", "fps", {}},
                    {"canvas, 8000 sprites", "fps", {}}};
  Figure purge_[3] = {{"purge, 100 cached resources", "s", {}},
                      {"purge, 1000 cached resources", "s", {}},
                      {"purge, 10000 cached resources", "s", {}}};
  Figure stall_[3] = {
      {"longest main-loop stall during purge of 100", "ms", {}},
      {"longest main-loop stall during purge of 1000", "ms", {}},
      {"longest main-loop stall during purge of 10000", "ms", {}}};
};

}  // namespace

int main(int argc, char** argv) {
  Options options;
  g_autofree char* peer = nullptr;
  g_autofree char* product = nullptr;
  const GOptionEntry entries[] = {
      {"rounds", 'n', G_OPTION_FLAG_NONE, G_OPTION_ARG_INT, &options.rounds,
       "Launches of each client for each page (default 5)", "N"},
      {"purge-rounds", 0, G_OPTION_FLAG_NONE, G_OPTION_ARG_INT,
       &options.purge_rounds, "Purges of each size (default 3)", "N"},
      {"peer", 0, G_OPTION_FLAG_NONE, G_OPTION_ARG_STRING, &peer,
       "The browser to compare with (default chromium)", "COMMAND"},
      {"product", 0, G_OPTION_FLAG_NONE, G_OPTION_ARG_FILENAME, &product,
       "Another build of the demo client, to compare before and after", "PATH"},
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
  try {
    Runner(options).Run();
  } catch (const std::exception& problem) {
    std::fprintf(stderr, "zerikath-bench: %s\n", problem.what());
    return 1;
  }
  return 0;
}
