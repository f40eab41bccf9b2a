#ifndef BROWSER_MODEL_BUS_ADDRESS_H_
#define BROWSER_MODEL_BUS_ADDRESS_H_

#include <optional>
#include <string>
#include <string_view>

namespace browser {

// The socket a D-Bus address such as "unix:path=/run/user/1000/bus,guid=…"
// names, with its escapes undone; nothing for every other form (an abstract
// socket, a folder to look in, another transport, a list of addresses, an
// address that is not well-formed), which are GLib's to read.
std::optional<std::string> UnixBusPath(std::string_view address);

}  // namespace browser

#endif  // BROWSER_MODEL_BUS_ADDRESS_H_
