#include "game/screenshot_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace game {

namespace {

// Enough for a player holding the key down for a second; past it something
// else is filling the folder.
constexpr int kMostNamesASecond = 1000;

std::string Reason(int error) {
  return std::generic_category().message(error);
}

// Makes a new file for the picture under a hidden name of this process's
// own, with the permission bits the user's umask gives new files; its
// descriptor, or -1 with errno set.
int CreateHiddenFile(const std::string& folder, std::string& path) {
  static std::atomic<unsigned> next{0};
  for (;;) {
    path = folder + "/.zerikath-" + std::to_string(getpid()) + "-" +
           std::to_string(next++) + ".png.part";
    // A name left behind by an earlier process of the same id is skipped.
    const int fd =
        open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) {
      return fd;
    }
  }
}

// 0 once the whole picture is written, else why not.
int WriteFully(int fd, std::string_view png) {
  while (!png.empty()) {
    const ssize_t written = write(fd, png.data(), png.size());
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return errno;
    }
    png.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

// Gives the file at `from` the name `to` unless a file has that name
// already: 0 when it did, EEXIST when the name is taken, else why not.
int PlaceWithoutReplacing(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(),
                RENAME_NOREPLACE) == 0) {
    return 0;
  }
  if (errno != EINVAL) {
    return errno;
  }
  // Some file systems (NFS among them) cannot refuse a name in a rename; a
  // hard link refuses it on every one that has links.
  if (link(from.c_str(), to.c_str()) != 0) {
    return errno;
  }
  unlink(from.c_str());
  return 0;
}

}  // namespace

std::string ScreenshotName(const std::tm& taken, int attempt) {
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &taken);
  std::string name = std::string("zerikath-") + stamp;
  if (attempt > 1) {
    name += "-" + std::to_string(attempt);
  }
  return name + ".png";
}

SavedScreenshot SaveScreenshot(const std::string& folder,
                               std::string_view png,
                               std::time_t taken) {
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  if (made) {
    return {"", made.message()};
  }
  std::string hidden;
  const int fd = CreateHiddenFile(folder, hidden);
  if (fd < 0) {
    return {"", Reason(errno)};
  }
  int error = WriteFully(fd, png);
  // A full disk may tell only when the file is closed.
  if (close(fd) != 0 && error == 0) {
    error = errno;
  }
  if (error == 0) {
    std::tm local = {};
    localtime_r(&taken, &local);
    error = EEXIST;
    for (int attempt = 1; error == EEXIST && attempt <= kMostNamesASecond;
         ++attempt) {
      const std::string path = folder + "/" + ScreenshotName(local, attempt);
      error = PlaceWithoutReplacing(hidden, path);
      if (error == 0) {
        return {path, ""};
      }
    }
  }
  unlink(hidden.c_str());
  return {"", Reason(error)};
}

}  // namespace game
