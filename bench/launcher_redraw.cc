// How long the launcher takes to redraw itself whole on a screen of scale 2,
// where its artwork comes from the renditions at twice the density: the
// paint phase of a frame after the whole window was invalidated, ROUNDS
// times (200 unless given). Run it on a screen of scale 2 large enough for
// the window:
//
//   GDK_SCALE=2 xvfb-run -a -s '-screen 0 3840x2160x24'
//       build/bench/zerikath-bench-launcher-redraw [ROUNDS]
#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "launcher/EnterForm.h"
#include "platform/application.h"

namespace {

// A channel without a log-in page: the page area keeps the placeholder.
constexpr std::int32_t kChannelWithoutPage = 9999;

struct PaintTimes {
  gint64 started = 0;
  std::vector<gint64> durations;
};

void OnBeforePaint(GdkFrameClock*, gpointer data) {
  static_cast<PaintTimes*>(data)->started = g_get_monotonic_time();
}

void OnAfterPaint(GdkFrameClock*, gpointer data) {
  auto* times = static_cast<PaintTimes*>(data);
  times->durations.push_back(g_get_monotonic_time() - times->started);
}

// Runs the loop until `times` has `count` paints.
void PaintUntil(const PaintTimes& times, size_t count) {
  while (times.durations.size() < count) {
    g_main_context_iteration(nullptr, TRUE);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 200;
  if (rounds < 1) {
    std::fprintf(stderr, "usage: %s [ROUNDS]\n", argv[0]);
    return 2;
  }
  platform::Application::Initialize();
  TForm1 form;
  form.StateForTesting().channel_id = kChannelWithoutPage;
  form.DoCreate();
  form.Show();
  GtkWidget* widget = GTK_WIDGET(form.window());
  while (!gtk_widget_get_mapped(widget)) {
    g_main_context_iteration(nullptr, TRUE);
  }
  GdkWindow* window = gtk_widget_get_window(widget);
  GdkFrameClock* clock = gdk_window_get_frame_clock(window);
  PaintTimes times;
  g_signal_connect(clock, "before-paint", G_CALLBACK(OnBeforePaint), &times);
  g_signal_connect(clock, "after-paint", G_CALLBACK(OnAfterPaint), &times);
  // The first frames load the page's placeholder and warm the caches.
  for (int warm_up = 0; warm_up < 10; ++warm_up) {
    gdk_window_invalidate_rect(window, nullptr, TRUE);
    PaintUntil(times, times.durations.size() + 1);
  }
  times.durations.clear();
  for (int round = 0; round < rounds; ++round) {
    gdk_window_invalidate_rect(window, nullptr, TRUE);
    PaintUntil(times, times.durations.size() + 1);
  }
  std::vector<gint64> sorted = times.durations;
  std::sort(sorted.begin(), sorted.end());
  gint64 total = 0;
  for (const gint64 duration : sorted) {
    total += duration;
  }
  std::printf(
      "launcher %dx%d at scale %d, %d redraws: median %.2f ms, mean %.2f ms, "
      "fastest %.2f ms, slowest %.2f ms\n",
      gdk_window_get_width(window), gdk_window_get_height(window),
      gdk_window_get_scale_factor(window), rounds,
      sorted[sorted.size() / 2] / 1000.0, total / 1000.0 / sorted.size(),
      sorted.front() / 1000.0, sorted.back() / 1000.0);
  return 0;
}
