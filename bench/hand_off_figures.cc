#include "bench/hand_off_figures.h"

#include <cstdlib>
#include <iterator>

#include "bench/timing_marks_log.h"
#include "platform/timing_marks.h"

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

// Which address a hand-off step's mark names.
enum class MarkDetail { kAny, kLinkTarget, kNextPage };

// The floor marks the engine's own steps too (bench/floor.cc); the
// launcher's and the game window's are the client's alone.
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

// The steps of the next page's timeline, as it reports them
// (bench/pages/bench_hooks.js).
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

double MillisecondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// When `portal` received the first request for `url` after `since`.
std::optional<Clock::time_point> RequestArrival(
    const local_http::Server& portal,
    const std::string& url,
    Clock::time_point since) {
  for (const local_http::ServedRequest& request : portal.requests()) {
    if (request.received_at >= since &&
        portal.Url(request.path) + (request.query.empty() ? "" : "?") +
                request.query ==
            url) {
      return request.received_at;
    }
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::optional<double>> ReadHandOffSteps(
    const Profile& profile,
    const local_http::Server& portal,
    const std::string& link_target,
    const std::string& next_path,
    Clock::time_point left) {
  const std::vector<TimingMarkLine> marks =
      ParseTimingMarks(ReadFile(profile.timing_marks()));
  const std::string next_url = portal.Url(next_path);
  // The leave beacon reaches the portal through the network process, the
  // link's navigation reaches the client's UI process another way: either
  // may come first, so a step may be a little before the beacon.
  const Clock::time_point since = left - std::chrono::milliseconds(20);
  std::vector<std::optional<double>> steps;
  for (const HandOffStep& step : kHandOffSteps) {
    std::optional<Clock::time_point> at;
    if (!step.mark) {
      at = RequestArrival(portal, next_url, left);
    } else if (step.detail == MarkDetail::kAny) {
      at = FirstMark(marks, step.mark, since);
    } else {
      at = FirstMark(
          marks, step.mark, since,
          platform::AddressForTimingMark(
              step.detail == MarkDetail::kLinkTarget ? link_target : next_url));
    }
    steps.push_back(at ? std::optional(MillisecondsBetween(left, *at))
                       : std::nullopt);
  }
  return steps;
}

std::vector<std::optional<double>> ReadPageTimeline(
    const local_http::ServedRequest& timeline) {
  std::vector<std::optional<double>> steps;
  for (const PageTimelineStep& step : kPageTimeline) {
    const std::string value = timeline.QueryValue(step.field).value_or("");
    steps.push_back(value.empty() ? std::nullopt
                                  : std::optional(std::atof(value.c_str())));
  }
  return steps;
}

HandOffFigures::HandOffFigures() {
  for (const HandOffStep& step : kHandOffSteps) {
    steps_.push_back({std::string("hand-off: ") + step.name, "ms", {}});
  }
  for (const PageTimelineStep& step : kPageTimeline) {
    page_timeline_.push_back(
        {std::string("next page: ") + step.name, "ms", {}});
  }
}

void HandOffFigures::Record(Client client, const Launch& launch) {
  Add(hand_off_, client, launch.hand_off);
  for (size_t index = 0; index < launch.hand_off_steps.size(); ++index) {
    Add(steps_[index], client, launch.hand_off_steps[index]);
  }
  for (size_t index = 0; index < launch.page_timeline.size(); ++index) {
    Add(page_timeline_[index], client, launch.page_timeline[index]);
  }
}

}  // namespace bench
