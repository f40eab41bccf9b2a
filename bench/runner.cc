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
#include <glib.h>

#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bench/canvas_figures.h"
#include "bench/client_launch.h"
#include "bench/endurance.h"
#include "bench/hand_off_figures.h"
#include "bench/hidden_game.h"
#include "bench/memory_figures.h"
#include "bench/perf_profile.h"
#include "bench/portal_launcher.h"
#include "bench/purge_figures.h"
#include "bench/renderer_comparison.h"
#include "bench/second_client_figures.h"
#include "bench/start_up_figures.h"
#include "bench/summary.h"
#include "bench/webgl_figures.h"
#include "demo/demo_portal.h"

namespace {

using bench::Client;
using bench::Figure;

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
  // Which groups of figures to measure: start-up (with memory, the second
  // client and the hand-off), hand-off (alone, without the pauses memory
  // needs), canvas, webgl, purge, hidden (a hidden game, X11 only:
  // bench/hidden_game.h).
  std::string only = "start-up,canvas,webgl,purge";
};

bool Asked(const Options& options, const char* group) {
  g_auto(GStrv) groups = g_strsplit(options.only.c_str(), ",", -1);
  return g_strv_contains(groups, group);
}

// How busy the machine is: the kernel's load averages over 1, 5 and 15
// minutes.
std::string LoadAverage() {
  std::istringstream fields(bench::ReadFile("/proc/loadavg"));
  std::string one;
  std::string five;
  std::string fifteen;
  fields >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

// Appends `more` to `table`.
void Append(std::vector<Figure>& table, const std::vector<Figure>& more) {
  table.insert(table.end(), more.begin(), more.end());
}

class Runner {
 public:
  explicit Runner(Options options)
      : options_(std::move(options)),
        launcher_(options_.product, options_.peer, options_.screenshot_folder) {
  }

  void Run() {
    std::printf(
        "%s desktop; load average (1, 5, 15 minutes) at the start: %s\n",
        desktop::NameOf(launcher_.desktop()), LoadAverage().c_str());
    // Ahead of the progress on the standard error, which may go to the same
    // place.
    std::fflush(stdout);
    if (options_.endurance_seconds > 0) {
      bench::RunEndurance(launcher_, options_.endurance_seconds);
    } else if (!options_.profile_folder.empty()) {
      for (Client client : {Client::kProduct, Client::kPeer}) {
        if (client != Client::kPeer || launcher_.HasPeer()) {
          bench::ProfileDrawing(launcher_, client, options_.profile_page,
                                options_.profile_folder);
        }
      }
    } else {
      if (options_.renderer_variants) {
        bench::CompareRenderers(launcher_, options_.rounds,
                                Asked(options_, "start-up"),
                                Asked(options_, "canvas"));
      } else {
        MeasureEverything();
      }
      for (Client client : launcher_.Clients()) {
        std::printf("viewports seen, %s: %s\n", bench::NameOf(client),
                    launcher_.ViewportsSeen(client).c_str());
      }
    }
    std::printf("load average at the end: %s\n", LoadAverage().c_str());
  }

 private:
  // Every group asked for, round after round, then the purges; then the
  // tables.
  void MeasureEverything() {
    for (int round = 1; round <= options_.rounds; ++round) {
      std::fprintf(stderr, "round %d of %d\n", round, options_.rounds);
      if (Asked(options_, "start-up") || Asked(options_, "hand-off")) {
        // One launch on to the game page serves the three groups.
        for (Client client : launcher_.Clients()) {
          const bench::Launch launch = launcher_.Measure(
              client, demo::kGamePath, Asked(options_, "start-up"), {});
          start_up_.Record(client, launch);
          memory_.Record(client, launch);
          hand_off_.Record(client, launch);
        }
      }
      if (Asked(options_, "start-up")) {
        for (Client client : launcher_.Clients()) {
          start_up_.Record(client, launcher_.MeasureLoginShown(client, {}));
        }
        second_client_.Measure(launcher_);
      }
      if (Asked(options_, "canvas")) {
        canvas_.MeasureRound(launcher_);
      }
      if (Asked(options_, "hidden")) {
        hidden_game_.MeasureRound(launcher_);
      }
      if (Asked(options_, "webgl")) {
        webgl_.MeasureRound(launcher_);
      }
    }
    for (int round = 1;
         Asked(options_, "purge") && round <= options_.purge_rounds; ++round) {
      purge_.MeasureRound();
    }
    std::vector<Figure> figures = start_up_.Figures();
    Append(figures, memory_.Figures());
    Append(figures, second_client_.Figures());
    figures.push_back(hand_off_.Total());
    Append(figures, canvas_.Figures());
    Append(figures, webgl_.Figures());
    Append(figures, purge_.Figures());
    Append(figures, hidden_game_.Table());
    std::printf("%s", bench::FormatTable(figures).c_str());
    std::printf(
        "\nThe hand-off's steps, after the log-in page's leave beacon:\n%s",
        bench::FormatTable(hand_off_.Steps()).c_str());
    std::printf(
        "\nThe game page's own timeline, after its navigation started:\n%s",
        bench::FormatTable(hand_off_.PageTimeline()).c_str());
  }

  const Options options_;
  bench::PortalLauncher launcher_;
  bench::StartUpFigures start_up_;
  bench::MemoryFigures memory_;
  bench::SecondClientFigures second_client_;
  bench::HandOffFigures hand_off_;
  bench::CanvasFigures canvas_;
  bench::WebGlFigures webgl_;
  bench::PurgeFigures purge_;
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
