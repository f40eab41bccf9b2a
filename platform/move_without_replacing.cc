/*
 * Moves by giving the file a second name and dropping the first, with renameat2 as the fallback.
 */
#include "platform/move_without_replacing.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

bool MoveWithoutReplacing(const std::string& from, const std::string& to) {
  if (link(from.c_str(), to.c_str()) == 0) {
    unlink(from.c_str());
    return true;
  }
  // Other errors, such as the one for linking a folder, go on to the rename.
  if (errno == EEXIST) {
    return false;
  }
  return renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(),
                   RENAME_NOREPLACE) == 0;
}

}  // namespace platform
