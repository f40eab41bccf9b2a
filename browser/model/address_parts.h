#ifndef BROWSER_MODEL_ADDRESS_PARTS_H_
#define BROWSER_MODEL_ADDRESS_PARTS_H_

#include <string>
#include <string_view>

namespace browser {

// The scheme of `url` in lower case, or nothing when it has none.
std::string SchemeOf(std::string_view url);

// The host (with port) of a hierarchical address such as http://host:port/,
// without any user name; empty when the address has none.
std::string HostOf(std::string_view url);

// `url` without its fragment; fragments never reach the server, so requests
// are compared without them.
std::string_view WithoutFragment(std::string_view url);

}  // namespace browser

#endif  // BROWSER_MODEL_ADDRESS_PARTS_H_
