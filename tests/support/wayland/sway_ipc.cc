/*
 * Talks to sway over one blocking Unix socket, whose path comes from SWAYSOCK. Ask writes a header
 * and a payload, then takes the next message as the reply; Read also serves for events. Once
 * subscribed, an event may come before a later reply, so the subscription belongs last among a
 * connection's requests. Failures are thrown as std::runtime_error.
 */
#include "tests/support/wayland/sway_ipc.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace test_support {

namespace {

// Every message, either way, starts with this and two numbers in the
// machine's own byte order: the payload's length and the message's type.
constexpr char kMagic[] = {'i', '3', '-', 'i', 'p', 'c'};
// 6 + 4 + 4 = 14 bytes. A struct of the same fields would usually be padded to 16, so the header
// is put together by hand.
constexpr size_t kHeaderSize = sizeof kMagic + 2 * sizeof(std::uint32_t);

// The message ends with errno's text, so a caller with no failed system call behind it sets errno
// first.
[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error("sway IPC: " + what + ": " + std::strerror(errno));
}

void WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    // A stream socket may take only part of the data, so the rest is offered again.
    const ssize_t written = write(fd, data, size);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      Fail("cannot write");
    }
    data += written;
    size -= static_cast<size_t>(written);
  }
}

void ReadAll(int fd, char* data, size_t size) {
  while (size > 0) {
    const ssize_t got = read(fd, data, size);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    // End of stream leaves errno alone; without this the message would name some earlier error.
    if (got == 0) {
      errno = ECONNRESET;
    }
    if (got <= 0) {
      Fail("cannot read");
    }
    data += got;
    size -= static_cast<size_t>(got);
  }
}

}  // namespace

SwayIpc::SwayIpc() {
  const char* path = std::getenv("SWAYSOCK");
  if (!path) {
    throw std::runtime_error("sway IPC: SWAYSOCK is not set");
  }
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  // With >= there is room for the terminator, which the strcpy below relies on.
  if (std::strlen(path) >= sizeof address.sun_path) {
    throw std::runtime_error(std::string("sway IPC: path too long: ") + path);
  }
  std::strcpy(address.sun_path, path);
  fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0) {
    Fail("no socket");
  }
  if (connect(fd_, reinterpret_cast<const sockaddr*>(&address),
              sizeof address) != 0) {
    // The destructor does not run when a constructor throws, so the socket is closed here; errno
    // is kept because close may change it before Fail reads it.
    const int error = errno;
    close(fd_);
    errno = error;
    Fail(std::string("cannot connect to ") + path);
  }
}

SwayIpc::~SwayIpc() {
  close(fd_);
}

std::string SwayIpc::Ask(SwayRequest request, const std::string& payload) {
  char header[kHeaderSize];
  const auto length = static_cast<std::uint32_t>(payload.size());
  const auto type = static_cast<std::uint32_t>(request);
  std::memcpy(header, kMagic, sizeof kMagic);
  // The length sits in bytes 6 to 9 and the type in 10 to 13. memcpy keeps the machine's byte
  // order and needs no alignment.
  std::memcpy(header + sizeof kMagic, &length, sizeof length);
  std::memcpy(header + sizeof kMagic + sizeof length, &type, sizeof type);
  WriteAll(fd_, header, sizeof header);
  WriteAll(fd_, payload.data(), payload.size());
  // Events come only once subscribed to, and the subscription's own reply
  // before the first of them.
  return Read().payload;
}

SwayMessage SwayIpc::Read() {
  char header[kHeaderSize];
  ReadAll(fd_, header, sizeof header);
  if (std::memcmp(header, kMagic, sizeof kMagic) != 0) {
    errno = EPROTO;
    Fail("not sway's protocol");
  }
  std::uint32_t length = 0;
  SwayMessage message;
  std::memcpy(&length, header + sizeof kMagic, sizeof length);
  std::memcpy(&message.type, header + sizeof kMagic + sizeof length,
              sizeof message.type);
  // Sized first, since ReadAll fills memory that is already there. A length of 0 reads nothing and
  // leaves the payload empty.
  message.payload.resize(length);
  ReadAll(fd_, message.payload.data(), length);
  return message;
}

}  // namespace test_support
