#ifndef GAME_SCREENSHOT_FILE_H_
#define GAME_SCREENSHOT_FILE_H_

#include <ctime>
#include <string>
#include <string_view>

namespace game {

// The name of a screenshot taken at `taken`, local time:
// "zerikath-20261215-093005.png"; the `attempt`th name for that second from
// the second on: "zerikath-20261215-093005-2.png", "-3", and so on.
std::string ScreenshotName(const std::tm& taken, int attempt);

// Where a screenshot went, or why it went nowhere.
struct SavedScreenshot {
  // The file's path; empty when nothing was saved.
  std::string path;
  // The reason, as the system states it, when nothing was saved.
  std::string error;
};

// Saves the picture `png` in `folder`, made if missing, under the first
// name for `taken` (local time) that no file has. A file already there, of
// this client or of any other, is never replaced, however many save at once:
// the picture is written in full under a hidden name of its own first, and
// only then given its name, by a call that refuses a name already taken. A
// picture that cannot be written in full leaves nothing behind.
SavedScreenshot SaveScreenshot(const std::string& folder,
                               std::string_view png,
                               std::time_t taken);

}  // namespace game

#endif  // GAME_SCREENSHOT_FILE_H_
