// The cache purge under load: fills the client's own web context with
// COUNT cached resources, then purges them as the game window's menu does,
// and meanwhile watches how long the main loop, which answers the window's
// input, is kept from running. Prints one line:
//   cached=N purge_ms=T longest_stall_ms=S stall_waiting_ms=W
// Run it with a throwaway HOME and XDG folders: it purges what it finds.
//
//   zerikath-bench-purge COUNT
#include <glib/gstdio.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "browser/cache_purge.h"
#include "browser/renderer_setup.h"
#include "browser/web_context.h"
#include "local_http/server.h"
#include "tests/support/main_loop.h"

namespace {

using Clock = std::chrono::steady_clock;
using test_support::RunUntil;

// Asks for `count` distinct cacheable resources, a few at a time, and says
// so in the title once all have arrived.
constexpr char kFillPage[] = R"(<!DOCTYPE html>
<script>
const count = Number(new URLSearchParams(location.search).get('count'));
let next = 0;
async function fetchSome() {
  while (next < count) {
    await (await fetch('/resource?n=' + next++)).arrayBuffer();
  }
}
Promise.all(Array.from({length: 8}, fetchSome))
    .then(() => { document.title = 'filled'; });
</script>)";

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start)
      .count();
}

// The records of the engine's disk cache under `folder`, one file each.
int CountFiles(const std::string& folder) {
  GDir* dir = g_dir_open(folder.c_str(), 0, nullptr);
  if (!dir) {
    return 0;
  }
  int count = 0;
  while (const char* name = g_dir_read_name(dir)) {
    const std::string path = folder + "/" + name;
    count +=
        g_file_test(path.c_str(), G_FILE_TEST_IS_DIR) ? CountFiles(path) : 1;
  }
  g_dir_close(dir);
  return count;
}

int CachedRecords() {
  g_autofree char* cache = g_build_filename(g_get_user_cache_dir(), "zerikath",
                                            "WebKitCache", nullptr);
  return CountFiles(cache);
}

// How long this thread has waited for a core, runnable but not running,
// since it started.
double RunQueueWaitMs() {
  std::ifstream schedstat("/proc/thread-self/schedstat");
  unsigned long long running_ns = 0;
  unsigned long long waiting_ns = 0;
  schedstat >> running_ns >> waiting_ns;
  return static_cast<double>(waiting_ns) / 1e6;
}

// Notes the longest gap between two turns of the main loop while it runs,
// and how much of it the thread spent waiting for a core: a stall the
// machine's other work causes, not the loop's own.
struct StallWatch {
  Clock::time_point last = Clock::now();
  double last_wait_ms = RunQueueWaitMs();
  double longest_ms = 0;
  double longest_waiting_ms = 0;
  guint source = 0;

  StallWatch() {
    source = g_timeout_add(
        1,
        [](gpointer data) -> gboolean {
          auto* watch = static_cast<StallWatch*>(data);
          const double gap = MillisecondsSince(watch->last);
          const double wait_ms = RunQueueWaitMs();
          if (gap > watch->longest_ms) {
            watch->longest_ms = gap;
            watch->longest_waiting_ms = wait_ms - watch->last_wait_ms;
          }
          watch->last = Clock::now();
          watch->last_wait_ms = wait_ms;
          return TRUE;
        },
        this);
  }
  ~StallWatch() { g_source_remove(source); }
};

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  browser::SetUpRenderer();
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s COUNT\n", argv[0]);
    return 2;
  }
  const int count = std::atoi(argv[1]);
  // Bounds for a run that fails; a large cache takes minutes to fill.
  const int patience_ms = 120000 + 10 * count;

  local_http::Server server;
  server.Page("/fill", kFillPage);
  server.Route("/resource", [](const local_http::ServedRequest& request) {
    local_http::PageResponse response;
    response.content_type = "text/plain";
    response.body = "resource " + request.query + std::string(200, '.');
    response.headers = {{"Cache-Control", "max-age=86400"}};
    return response;
  });

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 400, 300);
  auto* view = WEBKIT_WEB_VIEW(
      webkit_web_view_new_with_context(browser::SharedWebContext()));
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  gtk_widget_show_all(window);
  webkit_web_view_load_uri(
      view, server.Url("/fill?count=" + std::to_string(count)).c_str());
  if (!RunUntil(
          [&] {
            const char* title = webkit_web_view_get_title(view);
            return title && std::string(title) == "filled";
          },
          patience_ms)) {
    std::fprintf(stderr, "The page did not fetch its resources\n");
    return 1;
  }
  // The network process writes its records in the background: wait until
  // they are all there, or until no more come. Counting a large cache takes
  // a while itself, so it is counted a few times a second.
  int cached = 0;
  Clock::time_point last_change = Clock::now();
  Clock::time_point last_count;
  RunUntil(
      [&] {
        if (MillisecondsSince(last_count) < 250) {
          return false;
        }
        last_count = Clock::now();
        const int now = CachedRecords();
        if (now != cached) {
          cached = now;
          last_change = Clock::now();
        }
        return cached >= count || MillisecondsSince(last_change) > 3000;
      },
      patience_ms);

  bool purged = false;
  const Clock::time_point start = Clock::now();
  double purge_ms = 0;
  double longest_stall_ms = 0;
  double stall_waiting_ms = 0;
  {
    StallWatch watch;
    browser::PurgeCache([&] {
      purge_ms = MillisecondsSince(start);
      purged = true;
    });
    RunUntil([&] { return purged; }, patience_ms);
    longest_stall_ms = watch.longest_ms;
    stall_waiting_ms = watch.longest_waiting_ms;
  }
  if (!purged) {
    std::fprintf(stderr, "The purge did not finish\n");
    return 1;
  }
  std::printf(
      "cached=%d purge_ms=%.1f longest_stall_ms=%.1f stall_waiting_ms=%.1f\n",
      cached, purge_ms, longest_stall_ms, stall_waiting_ms);
  gtk_widget_destroy(window);
  return 0;
}
