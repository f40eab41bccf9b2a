#include "platform/desktop_entry.h"

#include <fcntl.h>
#include <gio/gio.h>
#include <unistd.h>

#include <cerrno>

#include "platform/move_without_replacing.h"

namespace platform {

namespace {

bool WriteAll(int fd, std::string_view contents) {
  while (!contents.empty()) {
    const ssize_t written = write(fd, contents.data(), contents.size());
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return false;
    }
    contents.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// GNOME's desktop and Nautilus launch an entry only once it is marked
// trusted; Xfce once its checksum is recorded. Both live in the file
// manager's metadata store (gvfs), which may not be there: a failure only
// means the player is asked before the first launch.
void MarkTrusted(const std::string& path, std::string_view contents) {
  g_autoptr(GFile) file = g_file_new_for_path(path.c_str());
  g_file_set_attribute_string(file, "metadata::trusted", "true",
                              G_FILE_QUERY_INFO_NONE, nullptr, nullptr);
  g_autofree char* checksum = g_compute_checksum_for_data(
      G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(contents.data()),
      contents.size());
  g_file_set_attribute_string(file, "metadata::xfce-exe-checksum", checksum,
                              G_FILE_QUERY_INFO_NONE, nullptr, nullptr);
}

}  // namespace

bool CreateFileOnce(const std::string& path,
                    std::string_view contents,
                    unsigned mode) {
  // Written whole under a hidden name beside it first, then put in place:
  // a file at `path` is never one half written (a start killed while
  // writing leaves only the hidden one, which nothing looks at), and what is
  // at `path` already, a link too, is never replaced.
  g_autofree char* folder = g_path_get_dirname(path.c_str());
  g_autofree char* name = g_path_get_basename(path.c_str());
  std::string temporary = std::string(folder) + "/." + name + ".XXXXXX";
  const int fd = g_mkstemp_full(temporary.data(), O_WRONLY | O_CLOEXEC,
                                static_cast<int>(mode));
  if (fd < 0) {
    return false;
  }
  const bool written = WriteAll(fd, contents) && fsync(fd) == 0;
  const bool closed = close(fd) == 0;
  if (written && closed && MoveWithoutReplacing(temporary, path)) {
    return true;
  }
  unlink(temporary.c_str());
  return false;
}

bool CreateDesktopEntry(const std::string& path, std::string_view text) {
  if (!CreateFileOnce(path, text, 0755)) {
    return false;
  }
  MarkTrusted(path, text);
  return true;
}

}  // namespace platform
