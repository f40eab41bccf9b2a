#ifndef BENCH_LAUNCH_H_
#define BENCH_LAUNCH_H_

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "bench/summary.h"

namespace bench {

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
  // Pixels of one of the drawing pages' sprite colours on screen once a
  // drawing page has been measured.
  std::optional<double> canvas_on_screen;
  std::optional<double> pss_login;
  std::optional<double> pss_game;
  std::optional<double> hand_off;
  // When the log-in page said it was leaving.
  std::optional<std::chrono::steady_clock::time_point> left;
  // Each of the hand-off's steps, in milliseconds after the leave beacon,
  // and each step of the next page's own timeline, as it reported it
  // (bench/hand_off_figures.h); none where they were not read.
  std::vector<std::optional<double>> hand_off_steps;
  std::vector<std::optional<double>> page_timeline;
  std::optional<double> fps;
  // How the drawing page says it drew ("webgl", "canvas"), if it says.
  std::string path;
  std::string viewport;
};

// The name of `client` in the log and in the names of files.
const char* NameOf(Client client);

// A figure of a launch for the log: the number, or "-" where it is missing.
std::string Text(const std::optional<double>& value);

// Writes one line of what `launch`, sent on to `next_path`, measured to the
// standard error.
void LogLaunch(const std::string& next_path, const Launch& launch);

}  // namespace bench

#endif  // BENCH_LAUNCH_H_
