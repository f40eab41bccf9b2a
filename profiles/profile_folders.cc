/*
 * Builds a profile's data and cache folders under the user's base folders, and tests by trial
 * whether they take new files.
 */
#include "profiles/profile_folders.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <fcntl.h>
#include <unistd.h>

namespace profiles {

namespace {

constexpr char kProgramFolder[] = "zerikath";
constexpr char kNamedProfilesFolder[] = "profiles";

// An empty name gives base/zerikath and "work" gives base/zerikath/profiles/work, so named
// profiles lie inside the default profile's folder.
std::string PrivateDirectory(const char* base, const std::string& name) {
  g_autofree char* path =
      name.empty()
          ? g_build_filename(base, kProgramFolder, nullptr)
          : g_build_filename(base, kProgramFolder, kNamedProfilesFolder,
                             name.c_str(), nullptr);
  // One that cannot be made is found by UnwritableFolder.
  g_mkdir_with_parents(path, 0700);
  // A folder left by an older run may have been made with looser rights.
  g_chmod(path, 0700);
  return path;
}

bool Writable(const std::string& folder) {
  // g_mkstemp_full replaces the X's in place, so `probe` then holds the real name for g_unlink.
  // Creating a file also finds a read-only file system, which permission bits would not show.
  std::string probe = folder + "/.zerikath-write-XXXXXX";
  const int fd = g_mkstemp_full(probe.data(), O_RDWR | O_CLOEXEC, 0600);
  if (fd < 0) {
    return false;
  }
  close(fd);
  g_unlink(probe.c_str());
  return true;
}

}  // namespace

ProfileFolders FoldersOf(const std::string& name) {
  return {PrivateDirectory(g_get_user_data_dir(), name),
          PrivateDirectory(g_get_user_cache_dir(), name)};
}

std::optional<std::string> UnwritableFolder(const ProfileFolders& folders) {
  // The data folder goes first, so it is the one named when both fail.
  for (const std::string* folder : {&folders.data, &folders.cache}) {
    if (!Writable(*folder)) {
      return *folder;
    }
  }
  return std::nullopt;
}

}  // namespace profiles
