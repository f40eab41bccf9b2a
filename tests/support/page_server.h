#ifndef TESTS_SUPPORT_PAGE_SERVER_H_
#define TESTS_SUPPORT_PAGE_SERVER_H_

#include "local_http/page_response.h"
#include "local_http/served_request.h"
#include "local_http/server.h"

namespace test_support {

using local_http::HeaderList;
using local_http::PageResponse;
using local_http::ServedRequest;

// Tests serve their pages from an HTTP server on 127.0.0.1 at a free port,
// run by the test's main loop, and check what the browser really sent.
using PageServer = local_http::Server;

}  // namespace test_support

#endif  // TESTS_SUPPORT_PAGE_SERVER_H_
