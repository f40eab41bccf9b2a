#ifndef BROWSER_WEB_DATA_FOLDERS_H_
#define BROWSER_WEB_DATA_FOLDERS_H_

#include <string>
#include <vector>

#include "profiles/profile_folders.h"

namespace browser {

// The cookie store's file, in the data folder.
inline constexpr char kCookieStoreName[] = "cookies.sqlite";

// Makes the process's web views keep their data in `folders` (a named
// profile's) instead of the default profile's. Only before the first web
// view is made.
void UseProfileFolders(profiles::ProfileFolders folders);

// The folders chosen, the default profile's if none were. From the first
// call on, the choice is fixed. The first call also looks the folders over
// before the engine uses them: a damaged cookie store is set aside (see
// SetAsideBrokenCookieStore), and a folder of the default profile that
// cannot be written is found (a named profile's is its start's to refuse).
const profiles::ProfileFolders& WebDataFolders();

// What the player is to be told of that look, once: the first call gives
// it (looking first, if nobody has yet), every later one nothing. Each was
// written on the standard error when found.
std::vector<std::string> TakeWebDataNotices();

}  // namespace browser

#endif  // BROWSER_WEB_DATA_FOLDERS_H_
