#ifndef TESTS_SUPPORT_WEBSITE_DATA_H_
#define TESTS_SUPPORT_WEBSITE_DATA_H_

#include <map>
#include <string>

namespace test_support {

// What the shared web context's website-data manager holds, as its fetch
// reports it: by site, the kinds of data (WebKitWebsiteDataTypes bits)
// within `types`.
using StoredData = std::map<std::string, unsigned>;
StoredData StoredWebsiteData(unsigned types);

}  // namespace test_support

#endif  // TESTS_SUPPORT_WEBSITE_DATA_H_
