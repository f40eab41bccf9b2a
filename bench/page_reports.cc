/*
 * Finds what a page has said of itself among the beacon requests a portal keeps. EventFrom looks
 * once, and AwaitEvent repeats that look while the main loop runs; both give an empty result when
 * nothing matches.
 */
#include "bench/page_reports.h"

#include "demo/demo_portal.h"
#include "tests/support/main_loop.h"

namespace bench {

std::string PageName(const std::string& path) {
  if (path == demo::kGamePath) {
    return "game";
  }
  // "/bench/canvas?sprites=8000" becomes "canvas?sprites=8000" here and "canvas" once the query is
  // cut; without a "?" the name stays whole.
  const std::string name = path.substr(path.rfind('/') + 1);
  return name.substr(0, name.find('?'));
}

std::string SizeIn(const local_http::ServedRequest& report) {
  return report.QueryValue("w").value_or("?") + "x" +
         report.QueryValue("h").value_or("?");
}

std::optional<local_http::ServedRequest> EventFrom(
    const local_http::Server& portal,
    const std::string& page,
    const std::string& event,
    std::chrono::steady_clock::time_point since) {
  for (const local_http::ServedRequest& request : portal.requests()) {
    if (request.path == demo::kBeaconPath && request.received_at >= since &&
        request.QueryValue("page") == page &&
        request.QueryValue("event") == event) {
      return request;
    }
  }
  return std::nullopt;
}

std::optional<local_http::ServedRequest> AwaitEvent(
    const local_http::Server& portal,
    const std::string& page,
    const std::string& event,
    std::chrono::steady_clock::time_point since,
    int timeout_ms) {
  std::optional<local_http::ServedRequest> report;
  test_support::RunUntil(
      [&] {
        // The match is kept outside the predicate, so it is still at hand after the wait; a
        // timeout leaves it empty.
        report = EventFrom(portal, page, event, since);
        return report.has_value();
      },
      timeout_ms);
  return report;
}

}  // namespace bench
