// The cache purge against the real engine: what the next load fetches again,
// and what the player keeps.
#include "browser/cache_purge.h"

#include <gtest/gtest.h>

#include <webkit2/webkit2.h>

#include <optional>
#include <string>

#include "browser/web_context.h"
#include "platform/gobject_ptr.h"
#include "profiles/profile_folders.h"
#include "tests/support/main_loop.h"
#include "tests/support/page_server.h"
#include "tests/support/website_data.h"

namespace {

using test_support::PageResponse;
using test_support::RunUntil;
using test_support::StoredData;
using test_support::StoredWebsiteData;

constexpr unsigned kCacheTypes =
    WEBKIT_WEBSITE_DATA_MEMORY_CACHE | WEBKIT_WEBSITE_DATA_DISK_CACHE |
    WEBKIT_WEBSITE_DATA_OFFLINE_APPLICATION_CACHE |
    WEBKIT_WEBSITE_DATA_DOM_CACHE |
    WEBKIT_WEBSITE_DATA_SERVICE_WORKER_REGISTRATIONS;
constexpr unsigned kPlayerTypes = WEBKIT_WEBSITE_DATA_COOKIES |
                                  WEBKIT_WEBSITE_DATA_LOCAL_STORAGE |
                                  WEBKIT_WEBSITE_DATA_INDEXEDDB_DATABASES;

// Fills the caches and the player's storage on `?fill`, then shows in its
// title what local storage holds.
constexpr char kPage[] = R"(<!DOCTYPE html>
<script src="/cached.js"></script>
<script>
async function fill() {
  localStorage.setItem('kept', 'v1');
  const cache = await caches.open('pages');
  await cache.put('/offline', new Response('offline copy'));
  await new Promise((resolve, reject) => {
    const open = indexedDB.open('saves', 1);
    open.onupgradeneeded = () => open.result.createObjectStore('slots');
    open.onsuccess = () => {
      const write = open.result.transaction('slots', 'readwrite');
      write.objectStore('slots').put('level 3', 'slot1');
      write.oncomplete = resolve;
      write.onerror = reject;
    };
    open.onerror = reject;
  });
  await navigator.serviceWorker.register('/worker.js');
  await navigator.serviceWorker.ready;
}
(location.search == '?fill' ? fill() : Promise.resolve())
    .then(() => { document.title = 'ready:' + localStorage.getItem('kept'); })
    .catch(e => { document.title = 'failed:' + e; });
</script>)";

// A web view of `context` in a window of its own, whose pages are waited
// for until their script has run.
class PageView {
 public:
  explicit PageView(WebKitWebContext* context)
      : view_(WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(context))),
        window_(gtk_window_new(GTK_WINDOW_TOPLEVEL)) {
    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_.get()));
    gtk_window_set_default_size(GTK_WINDOW(window_), 400, 300);
    gtk_widget_show_all(window_);
    g_signal_connect(
        view_.get(), "load-changed",
        G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer loads) {
          if (event == WEBKIT_LOAD_FINISHED) {
            ++*static_cast<int*>(loads);
          }
        }),
        &finished_loads_);
  }
  PageView(const PageView&) = delete;
  PageView& operator=(const PageView&) = delete;
  ~PageView() {
    g_signal_handlers_disconnect_by_data(view_.get(), &finished_loads_);
    gtk_widget_destroy(window_);
  }

  // Loads `url` and waits until its script has run; its title.
  std::string Load(const std::string& url) {
    const int before = finished_loads_;
    webkit_web_view_load_uri(view_.get(), url.c_str());
    std::string title;
    RunUntil([&] {
      if (finished_loads_ == before) {
        return false;
      }
      const char* now = webkit_web_view_get_title(view_.get());
      title = now ? now : "";
      return title.starts_with("ready:") || title.starts_with("failed:");
    });
    return title;
  }

 private:
  platform::GObjectPtr<WebKitWebView> view_;
  GtkWidget* window_;
  int finished_loads_ = 0;
};

class CachePurgeTest : public testing::Test {
 protected:
  CachePurgeTest() {
    server_.Route("/page", [](const test_support::ServedRequest&) {
      PageResponse page;
      page.body = kPage;
      page.headers = {{"Set-Cookie", "session=s1; Path=/; Max-Age=86400"}};
      return page;
    });
    server_.Route("/cached.js",
                  PageResponse{200,
                               "text/javascript",
                               "window.cachedLoaded = true;",
                               {{"Cache-Control", "max-age=86400"}}});
    // A worker with a fetch handler would take the page's requests past the
    // HTTP cache; this one only needs to be registered.
    server_.Route(
        "/worker.js",
        PageResponse{200, "text/javascript", "self.oninstall = () => {};", {}});
  }

  // Loads the page in the shared context's view; its title once its script
  // has run.
  std::string Load(const std::string& query) {
    return shared_.Load(server_.Url("/page" + query));
  }

  size_t ScriptFetches() const {
    return server_.RequestsTo("/cached.js").size();
  }

  // Waits until the page's caches are all stored: the network process
  // writes its disk cache in the background, and what it writes after a
  // purge stays.
  static testing::AssertionResult WaitForCaches() {
    if (RunUntil([] {
          const StoredData stored = StoredWebsiteData(kCacheTypes);
          const auto site = stored.find("127.0.0.1");
          return site != stored.end() &&
                 (site->second & WEBKIT_WEBSITE_DATA_DISK_CACHE) &&
                 (site->second & WEBKIT_WEBSITE_DATA_DOM_CACHE) &&
                 (site->second &
                  WEBKIT_WEBSITE_DATA_SERVICE_WORKER_REGISTRATIONS);
        })) {
      return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "stored: " << StoredWebsiteData(kCacheTypes)["127.0.0.1"];
  }

  // Purges and waits for the purge to report that it has finished.
  static void Purge() {
    bool done = false;
    browser::PurgeCache([&] { done = true; });
    ASSERT_TRUE(RunUntil([&] { return done; }));
  }

  test_support::PageServer server_;
  PageView shared_{browser::SharedWebContext()};
};

TEST_F(CachePurgeTest, NextLoadFetchesAgainAndThePlayerKeepsTheirData) {
  ASSERT_EQ(Load("?fill"), "ready:v1");
  ASSERT_EQ(ScriptFetches(), 1u);
  // Cached: loading again does not ask the server.
  ASSERT_EQ(Load(""), "ready:v1");
  ASSERT_EQ(ScriptFetches(), 1u);
  ASSERT_TRUE(WaitForCaches());

  Purge();

  EXPECT_EQ(StoredWebsiteData(kCacheTypes), StoredData{});
  EXPECT_EQ(StoredWebsiteData(kPlayerTypes),
            (StoredData{{"127.0.0.1", kPlayerTypes}}));
  server_.ClearRequests();
  EXPECT_EQ(Load(""), "ready:v1");
  EXPECT_EQ(ScriptFetches(), 1u);
  ASSERT_FALSE(server_.RequestsTo("/page").empty());
  EXPECT_EQ(server_.RequestsTo("/page")[0].Header("Cookie"), "session=s1");
}

// Only the kinds of data the purge deals with are compared: the engine keeps
// others (its tracking-prevention records) on timers of its own, and they may
// arrive between the two purges.
TEST_F(CachePurgeTest, ASecondPurgeFindsNothingMoreToDelete) {
  ASSERT_EQ(Load("?fill"), "ready:v1");
  ASSERT_TRUE(WaitForCaches());

  Purge();
  const StoredData after_first = StoredWebsiteData(kCacheTypes | kPlayerTypes);
  EXPECT_EQ(after_first, (StoredData{{"127.0.0.1", kPlayerTypes}}));
  Purge();

  EXPECT_EQ(StoredWebsiteData(kCacheTypes | kPlayerTypes), after_first);
}

TEST_F(CachePurgeTest, FinishesWithoutACallbackToo) {
  ASSERT_EQ(Load("?fill"), "ready:v1");
  ASSERT_TRUE(WaitForCaches());
  browser::PurgeCache();
  ASSERT_TRUE(RunUntil([] { return StoredWebsiteData(kCacheTypes).empty(); }));
  EXPECT_EQ(StoredWebsiteData(kPlayerTypes),
            (StoredData{{"127.0.0.1", kPlayerTypes}}));
}

// A client's purge is its own profile's: another profile's caches, and the
// player's data there, stay, although its folders lie inside the default
// profile's.
TEST_F(CachePurgeTest, LeavesOtherProfilesAlone) {
  const profiles::ProfileFolders folders = profiles::FoldersOf("other");
  platform::GObjectPtr<WebKitWebsiteDataManager> manager(
      webkit_website_data_manager_new(
          "base-data-directory", folders.data.c_str(), "base-cache-directory",
          folders.cache.c_str(), nullptr));
  platform::GObjectPtr<WebKitWebContext> context(
      webkit_web_context_new_with_website_data_manager(manager.get()));
  PageView other(context.get());
  ASSERT_EQ(other.Load(server_.Url("/page?fill")), "ready:v1");
  ASSERT_EQ(Load("?fill"), "ready:v1");
  constexpr unsigned kFilled =
      WEBKIT_WEBSITE_DATA_DISK_CACHE | WEBKIT_WEBSITE_DATA_DOM_CACHE |
      WEBKIT_WEBSITE_DATA_SERVICE_WORKER_REGISTRATIONS | kPlayerTypes;
  const auto others = [&] {
    return StoredWebsiteData(kCacheTypes | kPlayerTypes,
                             manager.get())["127.0.0.1"];
  };
  // The network process writes its disk cache in the background.
  ASSERT_TRUE(RunUntil([&] { return (others() & kFilled) == kFilled; }))
      << others();
  ASSERT_TRUE(WaitForCaches());

  Purge();

  EXPECT_EQ(StoredWebsiteData(kCacheTypes), StoredData{});
  EXPECT_EQ(others() & kFilled, kFilled);
}

}  // namespace
