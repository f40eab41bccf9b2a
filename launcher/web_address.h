#ifndef LAUNCHER_WEB_ADDRESS_H_
#define LAUNCHER_WEB_ADDRESS_H_

#include <string_view>

namespace launcher {

// Whether `address` names a web page: read as the engine reads an address
// (spaces and control characters at either end dropped, tabs and line breaks
// anywhere), its scheme is http or https, in any letter case, and it has a
// host. Only such an address may start the game: anything else (a local file,
// a script, inline data, the browser's own pages, nothing at all) would show
// in the game window what no web page may open by itself.
bool IsWebAddress(std::string_view address);

}  // namespace launcher

#endif  // LAUNCHER_WEB_ADDRESS_H_
