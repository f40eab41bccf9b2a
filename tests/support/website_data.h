#ifndef TESTS_SUPPORT_WEBSITE_DATA_H_
#define TESTS_SUPPORT_WEBSITE_DATA_H_

#include <map>
#include <string>

typedef struct _WebKitWebsiteDataManager WebKitWebsiteDataManager;

namespace test_support {

// What a website-data manager holds, the shared web context's unless
// `manager` is given, as its fetch reports it: by site, the kinds of data
// (WebKitWebsiteDataTypes bits) within `types`.
using StoredData = std::map<std::string, unsigned>;
StoredData StoredWebsiteData(unsigned types,
                             WebKitWebsiteDataManager* manager = nullptr);

// Deletes every cookie of the shared web context, and waits until it has:
// tests in one process start from the same empty jar.
void DeleteCookies();

}  // namespace test_support

#endif  // TESTS_SUPPORT_WEBSITE_DATA_H_
