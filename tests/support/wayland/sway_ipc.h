// A connection to the session's sway, in its own IPC protocol (sway-ipc(7)):
// what the Wayland lane's tests ask it, and what the benchmark hears from
// it, without a swaymsg process in between.
#ifndef TESTS_SUPPORT_WAYLAND_SWAY_IPC_H_
#define TESTS_SUPPORT_WAYLAND_SWAY_IPC_H_

#include <cstdint>
#include <string>

namespace test_support {

// The messages we send, by their numbers in the protocol.
enum class SwayRequest : std::uint32_t {
  kRunCommand = 0,
  kSubscribe = 2,
  kGetOutputs = 3,
  kGetTree = 4,
};

// The type of the event sway sends when a window is made, mapped, focused,
// retitled or closed, once subscribed to "window".
inline constexpr std::uint32_t kSwayWindowEvent = 0x80000003;

// One message from sway: a reply or an event, and its JSON.
struct SwayMessage {
  std::uint32_t type = 0;
  std::string payload;
};

class SwayIpc {
 public:
  // Connects to the socket $SWAYSOCK names; throws std::runtime_error when
  // there is none to reach.
  SwayIpc();
  SwayIpc(const SwayIpc&) = delete;
  SwayIpc& operator=(const SwayIpc&) = delete;
  ~SwayIpc();

  // Sends `request` and waits for its reply: its JSON. On a subscribed
  // connection an event may come first: there, read with Read. Throws
  // std::runtime_error when the connection fails.
  std::string Ask(SwayRequest request, const std::string& payload = {});

  // Waits for the next message sway sends, which once subscribed may be an
  // event. Throws std::runtime_error when the connection fails.
  SwayMessage Read();

  // The socket, for a main loop to watch for events.
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
};

}  // namespace test_support

#endif  // TESTS_SUPPORT_WAYLAND_SWAY_IPC_H_
