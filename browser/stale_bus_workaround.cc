/*
 * Unsets the session bus variable when the socket path it names does not exist. An unset variable,
 * an address that yields no path and a path that exists are left as they are.
 */
#include "browser/stale_bus_workaround.h"

#include <glib.h>

#include <optional>
#include <string>

#include "browser/model/bus_address.h"

namespace browser {

namespace {

constexpr char kSessionBusVariable[] = "DBUS_SESSION_BUS_ADDRESS";

}  // namespace

void ForgetStaleBusAddress() {
  const char* address = g_getenv(kSessionBusVariable);
  if (!address) {
    return;
  }
  const std::optional<std::string> path = UnixBusPath(address);
  if (!path || g_file_test(path->c_str(), G_FILE_TEST_EXISTS)) {
    return;
  }
  g_message("No session bus at %s, which %s names: looking for it elsewhere",
            path->c_str(), kSessionBusVariable);
  g_unsetenv(kSessionBusVariable);
}

}  // namespace browser
