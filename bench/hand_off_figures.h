#ifndef BENCH_HAND_OFF_FIGURES_H_
#define BENCH_HAND_OFF_FIGURES_H_

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "bench/client_launch.h"
#include "bench/launch.h"
#include "bench/summary.h"
#include "local_http/server.h"

namespace bench {

// The hand-off's steps, in the order the client takes them, each timed from
// the log-in page's leave beacon by the client's timing marks (in
// `profile`) and by the arrival of the next page's request at `portal`: in
// milliseconds after `left`, the beacon's arrival. `link_target` is the
// address the log-in page's link had, `next_path` the next page's.
std::vector<std::optional<double>> ReadHandOffSteps(
    const Profile& profile,
    const local_http::Server& portal,
    const std::string& link_target,
    const std::string& next_path,
    std::chrono::steady_clock::time_point left);

// The next page's own timeline, from its report of it (`timeline`), in
// milliseconds after its navigation started: what of the hand-off is the
// page's own work, alike in every client.
std::vector<std::optional<double>> ReadPageTimeline(
    const local_http::ServedRequest& timeline);

// The hand-off from the log-in page to the next, in all, step by step, and
// the next page's own timeline.
class HandOffFigures {
 public:
  HandOffFigures();

  // A launch that went on from the log-in page to the game page.
  void Record(Client client, const Launch& launch);

  // The leave beacon to the game page's load event: a row of the main
  // table.
  const Figure& Total() const { return hand_off_; }
  std::vector<Figure> Steps() const { return steps_; }
  std::vector<Figure> PageTimeline() const { return page_timeline_; }

 private:
  Figure hand_off_{"hand-off: leaving log-in to game page's load event",
                   "s",
                   {}};
  std::vector<Figure> steps_;
  std::vector<Figure> page_timeline_;
};

}  // namespace bench

#endif  // BENCH_HAND_OFF_FIGURES_H_
