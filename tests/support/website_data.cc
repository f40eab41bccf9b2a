/*
 * Turns two of WebKit's asynchronous website-data calls into plain blocking functions. Each hands
 * its callback a pointer to a local variable and runs the main loop through RunUntil until the
 * callback has set it.
 */
#include "tests/support/website_data.h"

#include <gtest/gtest.h>
#include <webkit2/webkit2.h>

#include <optional>

#include "browser/web_context.h"
#include "tests/support/main_loop.h"

namespace test_support {

StoredData StoredWebsiteData(unsigned types,
                             WebKitWebsiteDataManager* manager) {
  // Empty means no answer yet. A fetch that finds nothing still sets it, to an empty map, so the
  // wait can tell the two apart.
  std::optional<StoredData> stored;
  webkit_website_data_manager_fetch(
      manager ? manager
              : webkit_web_context_get_website_data_manager(
                    browser::SharedWebContext()),
      static_cast<WebKitWebsiteDataTypes>(types), nullptr,
      [](GObject* manager, GAsyncResult* result, gpointer data) {
        StoredData found;
        GList* list = webkit_website_data_manager_fetch_finish(
            WEBKIT_WEBSITE_DATA_MANAGER(manager), result, nullptr);
        for (GList* item = list; item; item = item->next) {
          auto* record = static_cast<WebKitWebsiteData*>(item->data);
          found[webkit_website_data_get_name(record)] =
              webkit_website_data_get_types(record);
        }
        // The fetch hands over the list and a reference to each record; both are released once
        // names and types have been copied.
        g_list_free_full(
            list, reinterpret_cast<GDestroyNotify>(webkit_website_data_unref));
        *static_cast<std::optional<StoredData>*>(data) = found;
      },
      &stored);
  EXPECT_TRUE(RunUntil([&] { return stored.has_value(); }));
  return stored.value_or(StoredData{});
}

void DeleteCookies() {
  bool done = false;
  // The timespan of 0 clears cookies of any age, not just recent ones.
  webkit_website_data_manager_clear(
      webkit_web_context_get_website_data_manager(browser::SharedWebContext()),
      WEBKIT_WEBSITE_DATA_COOKIES, 0, nullptr,
      [](GObject* manager, GAsyncResult* result, gpointer data) {
        webkit_website_data_manager_clear_finish(
            WEBKIT_WEBSITE_DATA_MANAGER(manager), result, nullptr);
        *static_cast<bool*>(data) = true;
      },
      &done);
  EXPECT_TRUE(RunUntil([&] { return done; }));
}

}  // namespace test_support
