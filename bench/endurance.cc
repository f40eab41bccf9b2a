#include "bench/endurance.h"

#include <gdk/gdk.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "bench/process_tree.h"
#include "bench/timing_marks_log.h"
#include "bench/trend.h"
#include "tests/e2e/client_driver.h"
#include "tests/support/desktop/desktop.h"
#include "tests/support/main_loop.h"

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;
using test_support::RunUntil;

constexpr int kReloadEveryMinutes = 5;
constexpr int kTrayEveryMinutes = 10;
constexpr int kPurgeEveryMinutes = 20;
// How long the game stays in the tray each time: long enough for the
// engine's way with a hidden page (its timers slowed, its frames stopped) to
// set in, short enough to be back before the next reading.
constexpr int kHiddenMs = 20000;
// How long an action of the player's may take to show its effect.
constexpr int kEffectTimeoutMs = 30000;
constexpr char kGameWindow[] = "^Zerikath$";

// The figures read from the process tree each minute.
struct Reading {
  const char* name;
  const char* unit;
  double (*read)(const ProcessTreeSample&);
};
constexpr Reading kReadings[] = {
    {"PSS of the process tree", "MiB",
     [](const ProcessTreeSample& sample) { return sample.pss_mib; }},
    {"of it, heap and shared memory", "MiB",
     [](const ProcessTreeSample& sample) { return sample.anonymous_pss_mib; }},
    {"open file descriptors", "descriptors",
     [](const ProcessTreeSample& sample) {
       return static_cast<double>(sample.open_descriptors);
     }},
    {"threads", "threads",
     [](const ProcessTreeSample& sample) {
       return static_cast<double>(sample.threads);
     }},
    {"web processes", "processes",
     [](const ProcessTreeSample& sample) {
       return static_cast<double>(sample.web_processes);
     }},
};

// The client's timing marks so far.
std::vector<TimingMarkLine> Marks(const Profile& profile) {
  g_autofree char* text = nullptr;
  if (!g_file_get_contents(profile.timing_marks().c_str(), &text, nullptr,
                           nullptr)) {
    return {};
  }
  return ParseTimingMarks(text);
}

// The player, at the desktop: every action waits until it has shown its
// effect, and says so when it has not.
class Player {
 public:
  Player(const Profile& profile, const demo::DemoPortal& portal)
      : profile_(profile),
        portal_(portal),
        tray_icon_(assets::LoadPicture(assets::kGameTrayIcon)) {}

  bool FindGame() {
    game_ = e2e::WaitForOneWindow(kGameWindow);
    return Report(!game_.empty(), "the game window shows");
  }

  bool Reload() {
    const size_t loads = portal_.LoadEvents("game").size();
    desktop::Activate(game_);
    desktop::PressKeys("F5");
    return Report(
        RunUntil([&] { return portal_.LoadEvents("game").size() > loads; },
                 kEffectTimeoutMs),
        "F5 loaded the game again");
  }

  // F9, a while in the tray, then a click on the tray's icon.
  bool HideAndShow() {
    desktop::Activate(game_);
    desktop::PressKeys("F9");
    if (!Report(
            RunUntil([] { return desktop::Windows(kGameWindow, true).empty(); },
                     kEffectTimeoutMs),
            "F9 hid the game window")) {
      return false;
    }
    // The loop runs on meanwhile, serving the portal's pages.
    RunUntil([] { return false; }, kHiddenMs);
    desktop::Tray tray;
    return Report(tray.ClickIcon(tray_icon_.get()),
                  "the tray shows the game's icon") &&
           FindGame();
  }

  // The game menu's third item, "清理缓存", as a player reaches it from
  // the keyboard once the menu shows (a window more on the desktop); the
  // client marks the purge's end (ZERIKATH_TIMING_MARKS).
  bool Purge() {
    const Clock::time_point asked = Clock::now();
    const size_t windows = desktop::ShownWindowTitles().size();
    if (!Report(e2e::ClickCaptionButton(game_, assets::kGameMenu.normal),
                "the menu button shows") ||
        !Report(
            RunUntil(
                [&] { return desktop::ShownWindowTitles().size() > windows; },
                kEffectTimeoutMs),
            "the game menu opened")) {
      return false;
    }
    desktop::PressKeys("Down Down Down Return");
    return Report(RunUntil(
                      [&] {
                        return FirstMark(Marks(profile_), "cache-purged", asked)
                            .has_value();
                      },
                      kEffectTimeoutMs),
                  "the menu's purge ran to its end");
  }

 private:
  static bool Report(bool happened, const char* what) {
    if (!happened) {
      std::fprintf(stderr, "  not seen: %s\n", what);
    }
    return happened;
  }

  const Profile& profile_;
  const demo::DemoPortal& portal_;
  const platform::GObjectPtr<GdkPixbuf> tray_icon_;
  std::string game_;
};

// One minute's reading of the process tree.
struct Taken {
  int minute = 0;
  double hours = 0;
  ProcessTreeSample sample;
};

// Each figure's slope per hour over the readings taken after `minute`.
void PrintGrowth(const std::vector<Taken>& taken,
                 int minute,
                 const char* since) {
  std::printf(
      "\nGrowth per hour %s (least squares; ± its standard error; the "
      "readings' scatter about the line):\n",
      since);
  for (const Reading& reading : kReadings) {
    std::vector<TimedValue> values;
    for (const Taken& each : taken) {
      if (each.minute > minute) {
        values.push_back({each.hours, reading.read(each.sample)});
      }
    }
    if (const std::optional<Trend> trend = FitTrend(values)) {
      std::printf("- %s: %+.3g ± %.2g %s per hour, scatter %.2g, %d readings\n",
                  reading.name, trend->per_hour, trend->per_hour_error,
                  reading.unit, trend->scatter, trend->count);
    } else {
      std::printf("- %s: too few readings\n", reading.name);
    }
  }
}

// `client` is the demo client, started in `profile` and showing its game
// page, which `portal` serves. Returns whether every action of the player's
// took effect.
bool PlayForEndurance(int seconds,
                      GPid client,
                      const Profile& profile,
                      const demo::DemoPortal& portal) {
  // The desktop driver reads the screen through GDK.
  if (!gdk_init_check(nullptr, nullptr)) {
    std::fprintf(stderr, "no display to play on\n");
    return false;
  }
  Player player(profile, portal);
  bool played = player.FindGame();
  const Clock::time_point start = Clock::now();
  std::vector<Taken> taken;
  std::printf(
      "| minute | PSS [MiB] | of it, heap and shared memory [MiB] | "
      "descriptors | threads | web processes | then |\n"
      "|---|---|---|---|---|---|---|\n");
  for (int minute = 0; minute * 60 <= seconds; ++minute) {
    RunUntil(
        [&] { return Clock::now() - start >= std::chrono::minutes(minute); },
        61000);
    const ProcessTreeSample sample = SampleProcessTree(client);
    taken.push_back(
        {minute,
         std::chrono::duration<double, std::ratio<3600>>(Clock::now() - start)
             .count(),
         sample});
    std::string then;
    const auto act = [&](int every, const char* name,
                         bool (Player::*action)()) {
      if (minute > 0 && minute % every == 0) {
        played = (player.*action)() && played;
        then += (then.empty() ? "" : ", ") + std::string(name);
      }
    };
    act(kReloadEveryMinutes, "F5", &Player::Reload);
    act(kTrayEveryMinutes, "F9 and the tray", &Player::HideAndShow);
    act(kPurgeEveryMinutes, "清理缓存", &Player::Purge);
    std::printf("| %d | %.1f | %.1f | %d | %d | %d | %s |\n", minute,
                sample.pss_mib, sample.anonymous_pss_mib,
                sample.open_descriptors, sample.threads, sample.web_processes,
                then.c_str());
    std::fflush(stdout);
  }
  PrintGrowth(taken, kReloadEveryMinutes, "after the first reload");
  // The engine opens some of its stores for good at the first purge.
  PrintGrowth(taken, kPurgeEveryMinutes, "after the first purge");
  return played;
}

}  // namespace

void RunEndurance(ClientLauncher& launcher, int seconds) {
  if (launcher.desktop() != desktop::Kind::kX11) {
    throw std::runtime_error("the endurance run plays on X11 only");
  }
  Profile profile;
  Launch launch;
  const GPid pid = launcher.StartOnGamePage(profile, {}, false, launch);
  const bool played = launch.hand_off && PlayForEndurance(seconds, pid, profile,
                                                          launcher.portal());
  if (pid) {
    EndProcessTree(pid, 3000);
  }
  if (!played) {
    throw std::runtime_error("the endurance run was not played through");
  }
}

}  // namespace bench
