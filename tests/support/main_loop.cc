#include "tests/support/main_loop.h"

#include <glib.h>

namespace test_support {

bool RunUntil(const std::function<bool()>& done, int timeout_ms) {
  const gint64 deadline = g_get_monotonic_time() + gint64{timeout_ms} * 1000;
  // Wakes the loop every 10 ms, so the deadline is seen even without events.
  const guint ticker = g_timeout_add(
      10, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
  bool held = done();
  while (!held && g_get_monotonic_time() < deadline) {
    g_main_context_iteration(nullptr, TRUE);
    held = done();
  }
  g_source_remove(ticker);
  return held;
}

void RunFor(int ms) {
  const gint64 end = g_get_monotonic_time() + gint64{ms} * 1000;
  RunUntil([end] { return g_get_monotonic_time() >= end; }, ms + 1000);
}

}  // namespace test_support
