#ifndef BROWSER_CACHE_PURGE_H_
#define BROWSER_CACHE_PURGE_H_

#include <functional>

namespace browser {

// Deletes what the shared web context keeps only to load pages faster: the
// memory and disk HTTP caches, offline application caches, the pages' own
// caches (CacheStorage) and service workers. Cookies, local storage and
// IndexedDB are the player's and stay. The engine works in the background;
// `done`, if given, runs on this thread once it has finished.
void PurgeCache(std::function<void()> done = nullptr);

}  // namespace browser

#endif  // BROWSER_CACHE_PURGE_H_
