#ifndef PLATFORM_MOVE_WITHOUT_REPLACING_H_
#define PLATFORM_MOVE_WITHOUT_REPLACING_H_

#include <string>

namespace platform {

// Moves the file or folder `from` to `to` unless something is there already
// (a file, a folder, a symbolic link, dangling or not), which is never
// replaced: of two processes that race for `to`, one moves and the other
// fails. A hard link does it where the file system has them; elsewhere, and
// for folders, a rename that refuses to replace. Returns whether it moved.
bool MoveWithoutReplacing(const std::string& from, const std::string& to);

}  // namespace platform

#endif  // PLATFORM_MOVE_WITHOUT_REPLACING_H_
