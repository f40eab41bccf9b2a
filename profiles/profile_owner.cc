#include "profiles/profile_owner.h"

#include <fcntl.h>
#include <gio/gunixsocketaddress.h>
#include <glib/gstdio.h>
#include <sys/file.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "platform/guard.h"
#include "profiles/show_request.h"

namespace profiles {

namespace {

constexpr char kLockFile[] = "zerikath.lock";
// How long a later start waits for the owner's answer: the owner answers
// from its main loop, which starts only once its windows are built.
constexpr guint kAnswerTimeoutSeconds = 30;
// How long a start keeps trying when the profile is owned but nobody listens
// yet, and how long it waits between tries.
constexpr gint64 kHandOverTimeoutUs = 5 * G_USEC_PER_SEC;
constexpr gulong kRetryPauseUs = 50'000;
constexpr std::size_t kSocketDigestLength = 16;
// A later start sends its request at once, so a connection that has not
// within this time is no start's, and one more than this many at a time is
// none either: each would hold a file descriptor of the owner's.
constexpr guint kRequestTimeoutSeconds = 5;
constexpr int kMaxPendingRequests = 16;

std::string LockPath(const std::string& data_folder) {
  g_autofree char* path =
      g_build_filename(data_folder.c_str(), kLockFile, nullptr);
  return path;
}

// The owner's socket. Socket paths are short (108 bytes), and a profile's
// folder may be deep, so the socket lives in the user's runtime folder,
// named after the profile's folder: clients with other data homes never
// meet.
std::string SocketPath(const std::string& data_folder) {
  g_autofree char* folder =
      g_build_filename(g_get_user_runtime_dir(), "zerikath", nullptr);
  if (g_mkdir_with_parents(folder, 0700) != 0) {
    throw std::runtime_error(std::string("cannot create ") + folder + ": " +
                             g_strerror(errno));
  }
  g_chmod(folder, 0700);
  g_autofree char* digest =
      g_compute_checksum_for_string(G_CHECKSUM_SHA256, data_folder.c_str(), -1);
  // 64 bits of it tell any two folders of one user apart.
  const std::string name = std::string(digest, kSocketDigestLength) + ".socket";
  g_autofree char* path = g_build_filename(folder, name.c_str(), nullptr);
  // A longer path would be cut short, silently, by the socket calls.
  if (std::strlen(path) >= sizeof(sockaddr_un::sun_path)) {
    throw std::runtime_error(std::string("the runtime folder ") + folder +
                             " is too deep for a socket");
  }
  return path;
}

}  // namespace

// A request being read; it keeps its connection open until answered, or
// until it has taken too long.
struct ProfileOwner::PendingRequest {
  PendingRequest(ProfileOwner& reader, GSocketConnection* connection)
      : owner(reader.alive_),
        connection(G_SOCKET_CONNECTION(g_object_ref(connection))),
        cancellable(g_cancellable_new()),
        timeout(g_timeout_add_seconds(kRequestTimeoutSeconds,
                                      OnTimeout,
                                      cancellable.get())) {
    ++reader.pending_requests_;
  }
  PendingRequest(const PendingRequest&) = delete;
  PendingRequest& operator=(const PendingRequest&) = delete;
  ~PendingRequest() {
    g_source_remove(timeout);
    if (const std::shared_ptr<ProfileOwner*> alive = owner.lock()) {
      --(*alive)->pending_requests_;
    }
  }

  static gboolean OnTimeout(gpointer cancellable) {
    g_cancellable_cancel(G_CANCELLABLE(cancellable));
    return G_SOURCE_CONTINUE;
  }

  std::weak_ptr<ProfileOwner*> owner;
  platform::GObjectPtr<GSocketConnection> connection;
  platform::GObjectPtr<GCancellable> cancellable;
  // Ends the read once it has taken too long; removed with the request.
  guint timeout;
  std::array<char, kMaxShowRequestSize> buffer{};
};

namespace {

bool FromThisUser(GSocketConnection* connection) {
  g_autoptr(GError) error = nullptr;
  g_autoptr(GCredentials) credentials = g_socket_get_credentials(
      g_socket_connection_get_socket(connection), &error);
  return credentials &&
         g_credentials_get_unix_user(credentials, nullptr) == getuid();
}

}  // namespace

ProfileOwner::ProfileOwner(int lock_fd,
                           platform::GObjectPtr<GSocketService> service)
    : lock_fd_(lock_fd),
      service_(std::move(service)),
      alive_(std::make_shared<ProfileOwner*>(this)) {
  g_signal_connect(service_.get(), "incoming", G_CALLBACK(OnIncoming), this);
}

ProfileOwner::~ProfileOwner() {
  g_signal_handlers_disconnect_by_data(service_.get(), this);
  g_socket_service_stop(service_.get());
  g_socket_listener_close(G_SOCKET_LISTENER(service_.get()));
  close(lock_fd_);
}

std::unique_ptr<ProfileOwner> ProfileOwner::Claim(
    const std::string& data_folder) {
  const std::string lock_path = LockPath(data_folder);
  const std::string socket_path = SocketPath(data_folder);
  // Not inherited: the engine's processes must not keep the profile locked
  // after the client is gone.
  const int fd = g_open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    throw std::runtime_error("cannot open " + lock_path + ": " +
                             g_strerror(errno));
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    close(fd);
    if (error == EWOULDBLOCK) {
      return nullptr;
    }
    throw std::runtime_error("cannot lock " + lock_path + ": " +
                             g_strerror(error));
  }
  // A socket left by an owner that crashed is in the way; the lock says
  // that it is nobody's now.
  g_unlink(socket_path.c_str());
  platform::GObjectPtr<GSocketService> service(g_socket_service_new());
  g_autoptr(GSocketAddress) address =
      g_unix_socket_address_new(socket_path.c_str());
  g_autoptr(GError) error = nullptr;
  if (!g_socket_listener_add_address(
          G_SOCKET_LISTENER(service.get()), address, G_SOCKET_TYPE_STREAM,
          G_SOCKET_PROTOCOL_DEFAULT, nullptr, nullptr, &error)) {
    close(fd);
    throw std::runtime_error("cannot listen on " + socket_path + ": " +
                             error->message);
  }
  return std::unique_ptr<ProfileOwner>(
      new ProfileOwner(fd, std::move(service)));
}

gboolean ProfileOwner::OnIncoming(GSocketService*,
                                  GSocketConnection* connection,
                                  GObject*,
                                  gpointer self) {
  return platform::Guarded([&] {
    auto* owner = static_cast<ProfileOwner*>(self);
    // The folder is the user's own; this only makes sure of it. A connection
    // not kept is closed as the signal returns.
    if (!FromThisUser(connection) ||
        owner->pending_requests_ >= kMaxPendingRequests) {
      return TRUE;
    }
    auto* request = new PendingRequest(*owner, connection);
    // The asking start ends its request by closing its side.
    g_input_stream_read_all_async(
        g_io_stream_get_input_stream(G_IO_STREAM(connection)),
        request->buffer.data(), request->buffer.size(), G_PRIORITY_DEFAULT,
        request->cancellable.get(), OnRequestRead, request);
    return TRUE;
  });
}

void ProfileOwner::OnRequestRead(GObject* stream,
                                 GAsyncResult* result,
                                 gpointer data) {
  std::unique_ptr<PendingRequest> request(static_cast<PendingRequest*>(data));
  platform::Guarded([&] {
    gsize size = 0;
    if (!g_input_stream_read_all_finish(G_INPUT_STREAM(stream), result, &size,
                                        nullptr)) {
      return;
    }
    const std::optional<std::string> startup_id =
        ParseShowRequest(std::string_view(request->buffer.data(), size));
    const std::shared_ptr<ProfileOwner*> owner = request->owner.lock();
    if (!startup_id || !owner) {
      return;
    }
    if ((*owner)->OnShowRequest) {
      (*owner)->OnShowRequest(*startup_id);
    }
    g_output_stream_write_all(
        g_io_stream_get_output_stream(G_IO_STREAM(request->connection.get())),
        kShowAnswer.data(), kShowAnswer.size(), nullptr, nullptr, nullptr);
  });
}

ShowAnswer AskOwnerToShow(const std::string& data_folder,
                          const std::string& startup_id) {
  g_autoptr(GSocketAddress) address =
      g_unix_socket_address_new(SocketPath(data_folder).c_str());
  g_autoptr(GSocketClient) client = g_socket_client_new();
  g_autoptr(GSocketConnection) connection = g_socket_client_connect(
      client, G_SOCKET_CONNECTABLE(address), nullptr, nullptr);
  if (!connection) {
    return ShowAnswer::kNoOwner;
  }
  GSocket* socket = g_socket_connection_get_socket(connection);
  g_socket_set_timeout(socket, kAnswerTimeoutSeconds);
  const std::string text = ShowRequestText(startup_id);
  if (!g_output_stream_write_all(
          g_io_stream_get_output_stream(G_IO_STREAM(connection)), text.data(),
          text.size(), nullptr, nullptr, nullptr) ||
      !g_socket_shutdown(socket, FALSE, TRUE, nullptr)) {
    return ShowAnswer::kNoAnswer;
  }
  std::array<char, 16> answer{};
  gsize size = 0;
  g_input_stream_read_all(g_io_stream_get_input_stream(G_IO_STREAM(connection)),
                          answer.data(), answer.size(), &size, nullptr,
                          nullptr);
  return std::string_view(answer.data(), size) == kShowAnswer
             ? ShowAnswer::kShown
             : ShowAnswer::kNoAnswer;
}

ProfileStart StartProfile(const std::string& data_folder,
                          const std::string& startup_id) {
  const gint64 deadline = g_get_monotonic_time() + kHandOverTimeoutUs;
  for (;;) {
    if (std::unique_ptr<ProfileOwner> owner =
            ProfileOwner::Claim(data_folder)) {
      return {std::move(owner)};
    }
    const ShowAnswer answer = AskOwnerToShow(data_folder, startup_id);
    if (answer != ShowAnswer::kNoOwner) {
      return {nullptr, answer};
    }
    if (g_get_monotonic_time() > deadline) {
      return {nullptr, ShowAnswer::kNoAnswer};
    }
    g_usleep(kRetryPauseUs);
  }
}

}  // namespace profiles
