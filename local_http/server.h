#ifndef LOCAL_HTTP_SERVER_H_
#define LOCAL_HTTP_SERVER_H_

#include <libsoup/soup.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "local_http/page_response.h"
#include "local_http/served_request.h"

namespace local_http {

// An HTTP server on 127.0.0.1, run by the thread's GLib main loop. Pages are
// registered by path; every request is recorded, with the time it arrived,
// so that callers can check what a browser really sent and when.
class Server {
 public:
  using Handler = std::function<PageResponse(const ServedRequest&)>;

  // Listens on `port`, or on a free port when it is 0; throws when it cannot.
  explicit Server(int port = 0);
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;
  ~Server();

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
  // The last request to `path`, or nothing.
  std::optional<ServedRequest> LastRequestTo(const std::string& path) const;
  void ClearRequests() { requests_.clear(); }

  // Calls `watcher` with every request as it arrives, before it is answered.
  void WatchRequests(std::function<void(const ServedRequest&)> watcher);

 private:
  struct Held;
  static void HandleMessage(SoupServer* server,
                            SoupServerMessage* message,
                            const char* path,
                            GHashTable* query,
                            gpointer self);
  static ServedRequest ReadRequest(SoupServerMessage* message);
  static void Respond(SoupServerMessage* message, const PageResponse& response);
  PageResponse Answer(const ServedRequest& request) const;

  SoupServer* server_ = nullptr;
  int port_ = 0;
  std::map<std::string, Handler> routes_;
  std::map<std::string, bool> held_paths_;
  std::vector<std::unique_ptr<Held>> held_;
  std::vector<ServedRequest> requests_;
  std::function<void(const ServedRequest&)> watcher_;
};

}  // namespace local_http

#endif  // LOCAL_HTTP_SERVER_H_
