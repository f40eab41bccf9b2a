#ifndef BROWSER_STALE_BUS_WORKAROUND_H_
#define BROWSER_STALE_BUS_WORKAROUND_H_

namespace browser {

// A session bus address can outlive its bus: a variable kept from an
// earlier session, a remote log-in set up wrong. When the socket it names
// is in a folder that is missing, the engine's sandbox (bubblewrap) cannot
// bind that folder, the engine's D-Bus proxy fails to start, and the engine
// ends the whole client with a trap (WebKitGTK 2.50.6: SIGTRAP, every
// start). This drops such an address from the process's environment, and
// one whose socket is missing too, since no bus answers there: GLib then
// finds the user's bus in $XDG_RUNTIME_DIR/bus where there is one, and the
// client goes on without a bus where there is none. Other address forms are
// left to GLib. Call it before anything uses the session bus.
//
// No upstream report of a missing folder found. The engine mounts the bus
// socket's folder, whatever it is, into the proxy's sandbox since
// https://bugs.webkit.org/show_bug.cgi?id=246159 ("[GTK] D-Bus proxy quietly
// fails if host bus address is not mounted in xdg-dbus-proxy's sandbox").
//
// It can go once the engine starts with the proxy's folder missing: run
// ClientTest.AStaleSessionBusAddressIsIgnored (tests/e2e/client_test.cc)
// with this call taken out.
void ForgetStaleBusAddress();

}  // namespace browser

#endif  // BROWSER_STALE_BUS_WORKAROUND_H_
