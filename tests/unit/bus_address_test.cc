/*
 * Checks which bus addresses yield a socket path: a single unix address with one non-empty path
 * key, its percent escapes decoded. UnixBusPath answers nullopt for the other forms.
 */
#include "browser/model/bus_address.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace browser {
namespace {

TEST(BusAddressTest, UnixPathOnly) {
  struct Case {
    std::string address;
    std::optional<std::string> path;
  };
  // The address must be split at its commas before escapes are decoded, or %2c would start a new
  // key. Keys may come in either order, and a semicolon may end the one address but not introduce
  // a second.
  const Case cases[] = {
      {"unix:path=/run/user/1000/bus", "/run/user/1000/bus"},
      {"unix:path=/tmp/dbus-abc,guid=0123456789abcdef", "/tmp/dbus-abc"},
      {"unix:guid=0123,path=/tmp/bus", "/tmp/bus"},
      {"unix:path=/run/user/1000/bus;", "/run/user/1000/bus"},
      // Escapes are undone, in either letter case.
      {"unix:path=/home/ayla/my%20bus%2cnot%2Ca%20key",
       "/home/ayla/my bus,not,a key"},
      // The other forms are GLib's.
      {"unix:abstract=/tmp/dbus-xyz,guid=0123", std::nullopt},
      {"unix:tmpdir=/tmp", std::nullopt},
      {"unix:runtime=yes", std::nullopt},
      {"tcp:host=localhost,port=1234", std::nullopt},
      {"autolaunch:", std::nullopt},
      {"unix:path=/a;unix:path=/b", std::nullopt},
      {"UNIX:path=/run/user/1000/bus", std::nullopt},
      {"", std::nullopt},
      // Not well-formed: GLib says what is wrong with it.
      {"unix:path=", std::nullopt},
      {"unix:path=/a,path=/b", std::nullopt},
      {"unix:path=/tmp/bus%2", std::nullopt},
      {"unix:path=/tmp/bus%zz", std::nullopt},
      {"unix:path=/tmp/%00bus", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UnixBusPath(c.address), c.path) << c.address;
  }
}

}  // namespace
}  // namespace browser
