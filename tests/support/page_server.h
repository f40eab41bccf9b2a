#ifndef TESTS_SUPPORT_PAGE_SERVER_H_
#define TESTS_SUPPORT_PAGE_SERVER_H_

#include <libsoup/soup.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// One request as the server received it.
struct ServedRequest {
  std::string method;
  std::string path;
  // The query without its '?', empty when there was none.
  std::string query;
  HeaderList headers;
  std::string body;

  // Path and query as they appeared on the request line.
  std::string Target() const;
  // First value of the header `name` (any letter case); nothing if absent.
  std::optional<std::string> Header(const std::string& name) const;
};

struct PageResponse {
  int status = 200;
  std::string content_type = "text/html; charset=utf-8";
  std::string body;
  // Extra headers, Set-Cookie and Location among them. Without a
  // Cache-Control header of its own, a response is never cached.
  HeaderList headers;
};

// An HTTP server on 127.0.0.1 at a free port, run by the test's main loop.
// Pages are registered by path; every request is recorded so that tests can
// check what the browser really sent.
class PageServer {
 public:
  using Handler = std::function<PageResponse(const ServedRequest&)>;

  // Listens on `port`, or on a free port when it is 0.
  explicit PageServer(int port = 0);
  PageServer(const PageServer&) = delete;
  PageServer& operator=(const PageServer&) = delete;
  ~PageServer();

  int port() const { return port_; }
  // http://127.0.0.1:PORT followed by `path_and_query`.
  std::string Url(const std::string& path_and_query) const;

  void Route(const std::string& path, PageResponse response);
  void Route(const std::string& path, Handler handler);
  // Serves `html` at `path` as an HTML page.
  void Page(const std::string& path, const std::string& html);

  // Requests to `path` wait unanswered until Release(path).
  void Hold(const std::string& path);
  void Release(const std::string& path);
  // Whether a request to `path` is waiting.
  bool Holding(const std::string& path) const;

  const std::vector<ServedRequest>& requests() const { return requests_; }
  std::vector<ServedRequest> RequestsTo(const std::string& path) const;
  void ClearRequests() { requests_.clear(); }

 private:
  struct Held;
  static void OnRequest(SoupServer* server,
                        SoupServerMessage* message,
                        const char* path,
                        GHashTable* query,
                        gpointer self);
  static void Respond(SoupServerMessage* message, const PageResponse& response);
  PageResponse Answer(const ServedRequest& request) const;

  SoupServer* server_ = nullptr;
  int port_ = 0;
  std::map<std::string, Handler> routes_;
  std::map<std::string, bool> held_paths_;
  std::vector<std::unique_ptr<Held>> held_;
  std::vector<ServedRequest> requests_;
};

}  // namespace test_support

#endif  // TESTS_SUPPORT_PAGE_SERVER_H_
