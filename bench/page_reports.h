#ifndef BENCH_PAGE_REPORTS_H_
#define BENCH_PAGE_REPORTS_H_

#include <chrono>
#include <optional>
#include <string>

#include "local_http/server.h"

namespace bench {

// The reports the portal's pages send of themselves to its beacon
// (bench/pages/bench_hooks.js): "page" names the page, "event" what it
// reports, and a page may add fields of its own.

// The name a page goes by in its reports: "game", or NAME for the bench's
// own /bench/NAME.
std::string PageName(const std::string& path);

// "WxH", from a page's report of a size.
std::string SizeIn(const local_http::ServedRequest& report);

// The first report of `event` by the page `page` that `portal` received
// since `since`.
std::optional<local_http::ServedRequest> EventFrom(
    const local_http::Server& portal,
    const std::string& page,
    const std::string& event,
    std::chrono::steady_clock::time_point since = {});

// Runs the loop until `page` has reported `event` since `since`, for at
// most `timeout_ms`: the report.
std::optional<local_http::ServedRequest> AwaitEvent(
    const local_http::Server& portal,
    const std::string& page,
    const std::string& event,
    std::chrono::steady_clock::time_point since,
    int timeout_ms);

}  // namespace bench

#endif  // BENCH_PAGE_REPORTS_H_
