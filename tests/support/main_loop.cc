#include "tests/support/main_loop.h"

#include <glib.h>

namespace test_support {

bool RunUntil(const std::function<bool()>& done, int timeout_ms) {
  const gint64 deadline = g_get_monotonic_time() + gint64{timeout_ms} * 1000;
  // Wakes the loop every 10 ms, so the deadline is seen even without events.
  // At the lowest priority: a `done` that takes longer than a tick (reading
  // the screen back) must not keep the loop from drawing, which runs below
  // the default priority, as every other source would be starved by it.
  const guint ticker = g_timeout_add_full(
      G_PRIORITY_LOW, 10,
      [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr, nullptr);
  bool held = done();
  while (!held && g_get_monotonic_time() < deadline) {
    g_main_context_iteration(nullptr, TRUE);
    held = done();
  }
  g_source_remove(ticker);
  return held;
}

}  // namespace test_support
