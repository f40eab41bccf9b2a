#ifndef TESTS_SUPPORT_PACED_GAME_H_
#define TESTS_SUPPORT_PACED_GAME_H_

#include <optional>
#include <string>
#include <vector>

#include "tests/support/page_server.h"

// A game's clock for the tests of a hidden game's pace, on either desktop.
namespace test_support {

// Counts the runs of a 100 ms timer and asks the server for /tick on each;
// on every change of the page's visibility it tells /visibility how many
// runs there were since the last change, and in how long.
inline constexpr char kPacedGameScript[] = R"(<script>
let ticks = 0;
let counted = 0;
let since = performance.now();
setInterval(() => fetch('/tick?' + ++ticks), 100);
document.addEventListener('visibilitychange', () => {
  const now = performance.now();
  fetch(`/visibility?state=${document.visibilityState}` +
        `&ticks=${ticks - counted}&ms=${now - since}`);
  counted = ticks;
  since = now;
});
</script>)";

// Of the page's reports to /visibility, the first of its becoming hidden, or
// the first of its becoming visible after that: how the time it was hidden
// went.
std::optional<ServedRequest> VisibilityReport(
    const std::vector<ServedRequest>& reports,
    const std::string& state);

// The runs of the timer a second that `report` counts.
double TicksPerSecond(const ServedRequest& report);

}  // namespace test_support

#endif  // TESTS_SUPPORT_PACED_GAME_H_
