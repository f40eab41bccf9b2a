#ifndef LOCAL_HTTP_SERVED_REQUEST_H_
#define LOCAL_HTTP_SERVED_REQUEST_H_

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace local_http {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// One request as the server received it.
struct ServedRequest {
  std::string method;
  std::string path;
  // The query without its '?', empty when there was none.
  std::string query;
  HeaderList headers;
  std::string body;
  // When the whole request had arrived, on the monotonic clock.
  std::chrono::steady_clock::time_point received_at;

  // Path and query as they appeared on the request line.
  std::string Target() const;
  // First value of the header `name` (any letter case); nothing if absent.
  std::optional<std::string> Header(const std::string& name) const;
  // The value of the query's field `name`, decoded; nothing if absent.
  std::optional<std::string> QueryValue(const std::string& name) const;
};

}  // namespace local_http

#endif  // LOCAL_HTTP_SERVED_REQUEST_H_
