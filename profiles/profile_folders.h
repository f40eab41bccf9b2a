#ifndef PROFILES_PROFILE_FOLDERS_H_
#define PROFILES_PROFILE_FOLDERS_H_

#include <optional>
#include <string>

namespace profiles {

// Where a profile's web data lives: cookies, local storage and IndexedDB in
// `data`, the HTTP cache in `cache`. Both are private to the user.
struct ProfileFolders {
  std::string data;
  std::string cache;
};

// The folders of the profile `name`, made if missing. The default profile
// (an empty name) has the folders every client has always used, so that a
// player who never names a profile keeps the log-in of earlier versions.
ProfileFolders FoldersOf(const std::string& name);

// The first of `folders` that cannot be written (it could not be made, or
// takes no new file), if any.
std::optional<std::string> UnwritableFolder(const ProfileFolders& folders);

}  // namespace profiles

#endif  // PROFILES_PROFILE_FOLDERS_H_
