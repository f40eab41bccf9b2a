#include "profiles/profile_folders.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <cerrno>

namespace profiles {

namespace {

constexpr char kProgramFolder[] = "zerikath";
constexpr char kNamedProfilesFolder[] = "profiles";

std::string PrivateDirectory(const char* base, const std::string& name) {
  g_autofree char* path =
      name.empty()
          ? g_build_filename(base, kProgramFolder, nullptr)
          : g_build_filename(base, kProgramFolder, kNamedProfilesFolder,
                             name.c_str(), nullptr);
  if (g_mkdir_with_parents(path, 0700) != 0) {
    g_warning("Cannot create %s: %s", path, g_strerror(errno));
  }
  // A folder left by an older run may have been made with looser rights.
  g_chmod(path, 0700);
  return path;
}

}  // namespace

ProfileFolders FoldersOf(const std::string& name) {
  return {PrivateDirectory(g_get_user_data_dir(), name),
          PrivateDirectory(g_get_user_cache_dir(), name)};
}

}  // namespace profiles
