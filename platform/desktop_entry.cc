#include "platform/desktop_entry.h"

#include <fcntl.h>
#include <gio/gio.h>
#include <unistd.h>

#include <cerrno>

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
  // O_EXCL also refuses a symbolic link at the path, dangling or not.
  const int fd =
      open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) {
    return false;
  }
  const bool written = WriteAll(fd, contents);
  if (close(fd) != 0 || !written) {
    unlink(path.c_str());
    return false;
  }
  return true;
}

bool CreateDesktopEntry(const std::string& path, std::string_view text) {
  if (!CreateFileOnce(path, text, 0755)) {
    return false;
  }
  MarkTrusted(path, text);
  return true;
}

}  // namespace platform
