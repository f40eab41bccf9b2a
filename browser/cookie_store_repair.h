#ifndef BROWSER_COOKIE_STORE_REPAIR_H_
#define BROWSER_COOKIE_STORE_REPAIR_H_

#include <string>

namespace browser {

// The engine keeps cookies in an SQLite database. One it cannot read (not a
// database, cut short, its header overwritten, a folder in its place) it
// never mends: it keeps cookies in memory only, on every start, and the
// player has to log in each time. Before the engine opens the store at
// `path`, this checks it (SQLite's header, then PRAGMA quick_check) and moves
// a broken one aside, with its -wal, -shm and -journal files, each under its
// name plus ".broken-YYYYMMDD-HHMMSS", so that the engine starts a new store
// and the old one stays for whoever wants to look into it. A store it cannot
// tell about (locked by another client, unreadable) is left as it is.
// Returns whether it moved the store aside.
bool SetAsideBrokenCookieStore(const std::string& path);

}  // namespace browser

#endif  // BROWSER_COOKIE_STORE_REPAIR_H_
