#ifndef PLATFORM_DESKTOP_ENTRY_H_
#define PLATFORM_DESKTOP_ENTRY_H_

#include <string>
#include <string_view>

namespace platform {

// Writes `contents` into a new file at `path` with the permission bits
// `mode`. A file already there, whatever it holds, is left as it is: of two
// processes that try at once only one makes it. The file appears whole or
// not at all, also when the process is killed while writing. Returns whether
// this call made the file.
bool CreateFileOnce(const std::string& path,
                    std::string_view contents,
                    unsigned mode);

// Makes the desktop entry `text` at `path` once (see CreateFileOnce), as an
// executable file that the file managers which ask for it also trust, so that
// a double click launches it. Returns whether this call made it.
bool CreateDesktopEntry(const std::string& path, std::string_view text);

}  // namespace platform

#endif  // PLATFORM_DESKTOP_ENTRY_H_
