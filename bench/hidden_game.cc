/*
 * Drives a game window through three states with xdotool and takes the page's timer rate and the
 * process tree's CPU share in each. MeasureRound has the launcher open the page and call Measure,
 * which for each change of state notes the time, acts on the window, waits in Becomes for the
 * page's own visibility report and then lets Watch sample one phase. What the page did is read
 * back from the beacon requests the portal keeps. Samples are stored only after the last phase, so
 * a round that breaks off adds nothing to the figures.
 */
#include "bench/hidden_game.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "bench/canvas_figures.h"
#include "bench/client_launch.h"
#include "bench/process_tree.h"
#include "demo/demo_portal.h"
#include "tests/support/main_loop.h"

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

// The page settles (fonts, the first frames) before the first phase, and
// each phase lasts this long.
constexpr int kWarmUpMs = 2000;
constexpr int kPhaseMs = 10000;

// These values index measured, ticks_ and cpu_, so their order must match the order of the labels
// in the header.
enum Phase { kShown, kMinimised, kHiddenToTray };

// A field that is absent or not numeric reads as 0.
double Number(const local_http::ServedRequest& report, const char* name) {
  return std::atof(report.QueryValue(name).value_or("").c_str());
}

// The page's reports of `event` that arrived since `since`.
std::vector<local_http::ServedRequest> Reports(const local_http::Server& portal,
                                               const std::string& event,
                                               Clock::time_point since) {
  std::vector<local_http::ServedRequest> reports;
  for (const local_http::ServedRequest& request : portal.requests()) {
    if (request.path == demo::kBeaconPath && request.received_at >= since &&
        request.QueryValue("page") == "canvas" &&
        request.QueryValue("event") == event) {
      reports.push_back(request);
    }
  }
  return reports;
}

// Waits until the page has said it became `state` since `since`.
bool Becomes(const local_http::Server& portal,
             const std::string& state,
             Clock::time_point since) {
  // The loop runs for at most 20 seconds, and the reports are searched afresh at each check.
  return test_support::RunUntil(
      [&] {
        for (const local_http::ServedRequest& report :
             Reports(portal, "visibility", since)) {
          if (report.QueryValue("state") == state) {
            return true;
          }
        }
        return false;
      },
      20000);
}

struct Measured {
  std::optional<double> ticks_a_second;
  double cpu_per_cent = 0;
};

// What the page and the client's tree do over one phase, from now on.
Measured Watch(GPid client, const local_http::Server& portal) {
  const Clock::time_point start = Clock::now();
  const double cpu_before = ProcessTreeCpuSeconds(client);
  // The predicate never holds, so the loop runs for the whole phase.
  test_support::RunUntil([] { return false; }, kPhaseMs);
  const double cpu_after = ProcessTreeCpuSeconds(client);
  // The share is taken over the time that really passed, not over kPhaseMs, as the loop may
  // overrun. 3 CPU seconds in 10 seconds give 30, and a tree busy on several cores can exceed 100.
  const double seconds =
      std::chrono::duration<double>(Clock::now() - start).count();
  Measured measured;
  measured.cpu_per_cent = (cpu_after - cpu_before) / seconds * 100;
  const std::vector<local_http::ServedRequest> ticks =
      Reports(portal, "ticks", start);
  // A rate needs two reports to subtract; with fewer it stays missing. The page's own clock is
  // used, so delays in delivery do not distort it: n going from 10 to 105 while ms goes from 1000
  // to 10500 is 95 runs in 9.5 seconds, or 10 a second.
  if (ticks.size() >= 2) {
    measured.ticks_a_second =
        (Number(ticks.back(), "n") - Number(ticks.front(), "n")) /
        ((Number(ticks.back(), "ms") - Number(ticks.front(), "ms")) / 1000);
  }
  return measured;
}

}  // namespace

void HiddenGameFigures::MeasureRound(ClientLauncher& launcher) {
  if (launcher.desktop() != desktop::Kind::kX11) {
    std::fprintf(stderr, "  hidden game: measured on X11 only\n");
    return;
  }
  // The canvas of 2 000 sprites, with its game clock.
  launcher.Follow(Client::kProduct,
                  CanvasFigures::Path(kDrawingSpriteCounts[0]) + "&timer",
                  [&](GPid pid) { Measure(pid, launcher.portal()); });
}

void HiddenGameFigures::Measure(GPid client, const local_http::Server& portal) {
  const std::optional<std::string> window =
      RunToEnd({"xdotool", "search", "--onlyvisible", "--name", "^Zerikath$"});
  if (!window || window->empty()) {
    std::fprintf(stderr, "  hidden game: no game window\n");
    return;
  }
  // The search prints one window id a line; the first is used for every later command.
  const std::string id = window->substr(0, window->find('\n'));
  test_support::RunUntil([] { return false; }, kWarmUpMs);
  Measured measured[3];
  measured[kShown] = Watch(client, portal);

  // Noted before the command, so that a report arriving while xdotool still waits for the window
  // is counted.
  Clock::time_point since = Clock::now();
  RunToEnd({"xdotool", "windowminimize", "--sync", id});
  if (!Becomes(portal, "hidden", since)) {
    std::fprintf(stderr, "  hidden game: not hidden when minimised\n");
    return;
  }
  measured[kMinimised] = Watch(client, portal);

  since = Clock::now();
  RunToEnd({"xdotool", "windowactivate", "--sync", id});
  if (!Becomes(portal, "visible", since)) {
    std::fprintf(stderr, "  hidden game: not shown again\n");
    return;
  }
  // Renewed so that the "hidden" report from minimising cannot pass for the one F9 should bring.
  since = Clock::now();
  RunToEnd({"xdotool", "key", "F9"});
  if (!Becomes(portal, "hidden", since)) {
    std::fprintf(stderr, "  hidden game: not hidden to the tray by F9\n");
    return;
  }
  measured[kHiddenToTray] = Watch(client, portal);

  for (const Phase phase : {kShown, kMinimised, kHiddenToTray}) {
    // A phase without a rate adds no timer sample, but its CPU share is still recorded.
    if (measured[phase].ticks_a_second) {
      ticks_[phase].samples[Client::kProduct].push_back(
          *measured[phase].ticks_a_second);
    }
    cpu_[phase].samples[Client::kProduct].push_back(
        measured[phase].cpu_per_cent);
  }
  // A ratio within one round: 5 % in the tray against 20 % shown gives 0.25.
  hidden_over_shown_.samples[Client::kProduct].push_back(
      measured[kHiddenToTray].cpu_per_cent / measured[kShown].cpu_per_cent);
  std::fprintf(stderr,
               "  hidden game: timer %.1f/%.1f/%.1f a second, CPU %.1f/%.1f/"
               "%.1f %% (shown/minimised/tray)\n",
               measured[kShown].ticks_a_second.value_or(0),
               measured[kMinimised].ticks_a_second.value_or(0),
               measured[kHiddenToTray].ticks_a_second.value_or(0),
               measured[kShown].cpu_per_cent, measured[kMinimised].cpu_per_cent,
               measured[kHiddenToTray].cpu_per_cent);
}

std::vector<Figure> HiddenGameFigures::Table() const {
  std::vector<Figure> table(std::begin(ticks_), std::end(ticks_));
  table.insert(table.end(), std::begin(cpu_), std::end(cpu_));
  table.push_back(hidden_over_shown_);
  return table;
}

}  // namespace bench
