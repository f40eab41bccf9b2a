/*
 * Starts an asynchronous clearing of the shared context's caches and reports back through a
 * callback. The caller's function travels as a heap copy through the engine's user data pointer.
 */
#include "browser/cache_purge.h"

#include <webkit2/webkit2.h>

#include <memory>
#include <utility>

#include "browser/web_context.h"
#include "platform/guard.h"

namespace browser {

namespace {

constexpr auto kCacheData = static_cast<WebKitWebsiteDataTypes>(
    WEBKIT_WEBSITE_DATA_MEMORY_CACHE | WEBKIT_WEBSITE_DATA_DISK_CACHE |
    WEBKIT_WEBSITE_DATA_OFFLINE_APPLICATION_CACHE |
    WEBKIT_WEBSITE_DATA_DOM_CACHE |
    WEBKIT_WEBSITE_DATA_SERVICE_WORKER_REGISTRATIONS);

void OnCleared(GObject* manager, GAsyncResult* result, gpointer data) {
  // Takes back ownership of the copy PurgeCache made, so it is freed on every way out.
  std::unique_ptr<std::function<void()>> done(
      static_cast<std::function<void()>*>(data));
  g_autoptr(GError) error = nullptr;
  if (!webkit_website_data_manager_clear_finish(
          WEBKIT_WEBSITE_DATA_MANAGER(manager), result, &error)) {
    g_warning("Cannot purge the cache: %s", error->message);
  }
  // Runs after a failed purge too, so `done` means finished, not succeeded. An empty function must
  // be skipped, as calling it would throw.
  if (*done) {
    platform::Guarded([&] { (*done)(); });
  }
}

}  // namespace

void PurgeCache(std::function<void()> done) {
  WebKitWebsiteDataManager* manager =
      webkit_web_context_get_website_data_manager(SharedWebContext());
  // A time span of 0 means all of it, however old.
  webkit_website_data_manager_clear(manager, kCacheData, 0, nullptr, OnCleared,
                                    new std::function<void()>(std::move(done)));
}

}  // namespace browser
