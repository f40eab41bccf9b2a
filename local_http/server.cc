/*
 * Serves pages from a route table on the IPv4 loopback address and keeps a record of the requests
 * it reads. libsoup hands each message to HandleMessage, which records it, tells the watcher, and
 * then either answers from the routes or parks it, paused, until Release. An answer is worked out
 * from the routes as they stand when it is given, so a held request gets the benefit of changes
 * made while it waited.
 */
#include "local_http/server.h"

#include <exception>
#include <stdexcept>
#include <utility>

namespace local_http {

namespace {

// The text of the exception being handled.
std::string CurrentExceptionText() {
  // Rethrows to recover the type, so this may be called only while an exception is being handled;
  // with none, `throw;` ends the program.
  try {
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace

// A paused request. `message` carries a reference of its own, dropped by Release or the
// destructor.
struct Server::Held {
  std::string path;
  ServedRequest request;
  SoupServerMessage* message;
};

Server::Server(int port) : server_(soup_server_new(nullptr, nullptr)) {
  // The null path makes this the handler for every address, so unknown paths reach Answer too.
  soup_server_add_handler(server_, nullptr, HandleMessage, this, nullptr);
  GError* error = nullptr;
  if (!soup_server_listen_local(server_, port, SOUP_SERVER_LISTEN_IPV4_ONLY,
                                &error)) {
    // The destructor does not run when a constructor throws, so the server is released here. The
    // text is copied before its error is freed.
    const std::string message = error->message;
    g_error_free(error);
    g_object_unref(server_);
    throw std::runtime_error(
        "Cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + message);
  }
  // Read back from the listening server, since port 0 lets the system pick one and Url needs the
  // real number.
  GSList* uris = soup_server_get_uris(server_);
  if (uris) {
    port_ = g_uri_get_port(static_cast<GUri*>(uris->data));
  }
  g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
}

Server::~Server() {
  for (const auto& held : held_) {
    soup_server_message_unpause(held->message);
    g_object_unref(held->message);
  }
  soup_server_disconnect(server_);
  g_object_unref(server_);
}

std::string Server::Url(const std::string& path_and_query) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path_and_query;
}

void Server::Route(const std::string& path, PageResponse response) {
  routes_[path] = [response](const ServedRequest&) { return response; };
}

void Server::Route(const std::string& path, Handler handler) {
  routes_[path] = std::move(handler);
}

void Server::Page(const std::string& path, const std::string& html) {
  PageResponse response;
  response.body = html;
  Route(path, std::move(response));
}

void Server::Hold(const std::string& path) {
  held_paths_[path] = true;
}

void Server::Release(const std::string& path) {
  // From here on new requests to the path are answered at once; those already held are answered
  // below in the order they arrived.
  held_paths_.erase(path);
  for (auto it = held_.begin(); it != held_.end();) {
    if ((*it)->path != path) {
      ++it;
      continue;
    }
    // The response must be complete before the message resumes, and the reference goes last
    // because both steps use the message.
    Respond((*it)->message, Answer((*it)->request));
    soup_server_message_unpause((*it)->message);
    g_object_unref((*it)->message);
    it = held_.erase(it);
  }
}

bool Server::Holding(const std::string& path) const {
  // True only once a request is waiting; a path merely marked by Hold does not count.
  for (const auto& held : held_) {
    if (held->path == path) {
      return true;
    }
  }
  return false;
}

std::vector<ServedRequest> Server::RequestsTo(const std::string& path) const {
  std::vector<ServedRequest> matching;
  for (const ServedRequest& request : requests_) {
    if (request.path == path) {
      matching.push_back(request);
    }
  }
  return matching;
}

std::optional<ServedRequest> Server::LastRequestTo(
    const std::string& path) const {
  for (auto it = requests_.rbegin(); it != requests_.rend(); ++it) {
    if (it->path == path) {
      return *it;
    }
  }
  return std::nullopt;
}

void Server::WatchRequests(std::function<void(const ServedRequest&)> watcher) {
  watcher_ = std::move(watcher);
}

PageResponse Server::Answer(const ServedRequest& request) const {
  const auto route = routes_.find(request.path);
  if (route == routes_.end()) {
    PageResponse missing;
    missing.status = 404;
    missing.body = "<!DOCTYPE html><title>Not found</title>";
    return missing;
  }
  try {
    return route->second(request);
  } catch (...) {
    // A page that fails is the server's fault, not the browser's: say so
    // and go on serving.
    g_warning("%s %s: %s", request.method.c_str(), request.Target().c_str(),
              CurrentExceptionText().c_str());
    PageResponse failed;
    failed.status = 500;
    failed.body = "<!DOCTYPE html><title>Server error</title>";
    return failed;
  }
}

void Server::Respond(SoupServerMessage* message, const PageResponse& response) {
  SoupMessageHeaders* headers =
      soup_server_message_get_response_headers(message);
  // Appended rather than replaced, so several Set-Cookie headers all survive.
  for (const auto& [name, value] : response.headers) {
    soup_message_headers_append(headers, name.c_str(), value.c_str());
  }
  // Callers load the same address again and again and must see the server
  // each time, unless a response asks to be cached.
  if (!soup_message_headers_get_one(headers, "Cache-Control")) {
    soup_message_headers_replace(headers, "Cache-Control", "no-store");
  }
  soup_server_message_set_status(message, static_cast<guint>(response.status),
                                 nullptr);
  // Copied because the response may be a temporary that is gone before libsoup sends the body.
  soup_server_message_set_response(message, response.content_type.c_str(),
                                   SOUP_MEMORY_COPY, response.body.data(),
                                   response.body.size());
}

ServedRequest Server::ReadRequest(SoupServerMessage* message) {
  ServedRequest request;
  request.received_at = std::chrono::steady_clock::now();
  request.method = soup_server_message_get_method(message);
  GUri* uri = soup_server_message_get_uri(message);
  request.path = g_uri_get_path(uri);
  if (const char* query = g_uri_get_query(uri)) {
    request.query = query;
  }
  soup_message_headers_foreach(
      soup_server_message_get_request_headers(message),
      [](const char* name, const char* value, gpointer data) {
        static_cast<HeaderList*>(data)->emplace_back(name, value);
      },
      &request.headers);
  SoupMessageBody* body = soup_server_message_get_request_body(message);
  GBytes* bytes = soup_message_body_flatten(body);
  gsize size = 0;
  const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
  // An empty body may come as a null pointer with size 0.
  request.body.assign(data ? data : "", size);
  g_bytes_unref(bytes);
  return request;
}

// Entered from libsoup: nothing may throw past here.
void Server::HandleMessage(SoupServer*,
                           SoupServerMessage* message,
                           const char*,
                           GHashTable*,
                           gpointer self) {
  auto* server = static_cast<Server*>(self);
  try {
    ServedRequest request = ReadRequest(message);
    // Recorded before the watcher and the hold check, so a request that is then held already shows
    // up in RequestsTo.
    server->requests_.push_back(request);
    if (server->watcher_) {
      server->watcher_(request);
    }
    if (server->held_paths_.contains(request.path)) {
      // The message must outlive this callback while it is parked, hence a reference of its own.
      g_object_ref(message);
      soup_server_message_pause(message);
      // Braced initialisers run left to right, so the path is copied before the request is moved
      // from.
      server->held_.push_back(std::make_unique<Held>(
          Held{request.path, std::move(request), message}));
      return;
    }
    Respond(message, server->Answer(request));
  } catch (...) {
    g_warning("Request not recorded: %s", CurrentExceptionText().c_str());
    soup_server_message_set_status(message, 500, nullptr);
  }
}

}  // namespace local_http
