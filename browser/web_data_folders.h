#ifndef BROWSER_WEB_DATA_FOLDERS_H_
#define BROWSER_WEB_DATA_FOLDERS_H_

#include "profiles/profile_folders.h"

namespace browser {

// Makes the process's web views keep their data in `folders` (a named
// profile's) instead of the default profile's. Only before the first web
// view is made.
void UseProfileFolders(profiles::ProfileFolders folders);

// The folders chosen, the default profile's if none were. From the first
// call on, the choice is fixed.
const profiles::ProfileFolders& WebDataFolders();

}  // namespace browser

#endif  // BROWSER_WEB_DATA_FOLDERS_H_
