#include "bench/perf_profile.h"

#include <glib.h>

#include <cstdio>
#include <optional>
#include <utility>

#include "bench/page_reports.h"
#include "bench/process_tree.h"
#include "tests/support/main_loop.h"

namespace bench {

namespace {

using test_support::RunUntil;

// Launches of a client to profile a canvas of the viewport's size.
constexpr int kProfileAttempts = 3;

// Once the page has had a while to warm up: 5 s of samples of every
// process of the tree `pid` leads into `data`, then 5 s of counts of page
// faults and shared-memory buffers made, by thread, into `counts`.
void RecordProfile(GPid pid,
                   const std::string& data,
                   const std::string& counts) {
  RunUntil([] { return false; }, 2000);
  std::string pids;
  for (pid_t process : ProcessTree(pid)) {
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
std::optional<bool> CanvasFitsViewport(const local_http::Server& portal,
                                       const std::string& page) {
  const auto sized = EventFrom(portal, page, "sized");
  const auto viewport = EventFrom(portal, page, "viewport");
  if (!sized || !viewport) {
    return std::nullopt;
  }
  return SizeIn(*sized) == SizeIn(*viewport);
}

// One launch of ProfileDrawing; whether the canvas it profiled was the
// viewport's size.
bool ProfileDrawingOnce(ClientLauncher& launcher,
                        Client client,
                        const std::string& page,
                        const std::string& folder) {
  const std::string path = "/bench/" + page + "?sprites=8000";
  // Every file of this client's profile: STEM.perf.data, STEM.counts.txt
  // and the summaries.
  const std::string stem = folder + "/" + page + "-" + NameOf(client);
  const std::string data = stem + ".perf.data";
  bool fits = false;
  const Launch launch = launcher.Follow(client, path, [&](GPid pid) {
    RunUntil(
        [&] { return CanvasFitsViewport(launcher.portal(), page).has_value(); },
        10000);
    fits = CanvasFitsViewport(launcher.portal(), page).value_or(false);
    if (fits) {
      RecordProfile(pid, data, stem + ".counts.txt");
    }
  });
  if (!fits) {
    return false;
  }
  const std::pair<const char*, const char*> summaries[] = {
      {"comm,dso", ".by-library.txt"}, {"comm,dso,symbol", ".by-function.txt"}};
  for (const auto& [sort, suffix] : summaries) {
    if (const auto text = RunToEnd({"perf", "report", "-i", data, "--stdio",
                                    "--no-children", "-g", "none", "--sort",
                                    sort, "--percent-limit", "0.5"})) {
      g_file_set_contents((stem + suffix).c_str(), text->c_str(), -1, nullptr);
    }
  }
  LogLaunch(path, launch);
  return true;
}

}  // namespace

void ProfileDrawing(ClientLauncher& launcher,
                    Client client,
                    const std::string& page,
                    const std::string& folder) {
  for (int attempt = 1; attempt <= kProfileAttempts; ++attempt) {
    if (ProfileDrawingOnce(launcher, client, page, folder)) {
      return;
    }
    std::fprintf(stderr,
                 "  the canvas took its size before the view had its own: "
                 "not profiled\n");
  }
}

}  // namespace bench
