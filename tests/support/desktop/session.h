#ifndef TESTS_SUPPORT_DESKTOP_SESSION_H_
#define TESTS_SUPPORT_DESKTOP_SESSION_H_

namespace desktop {

// The kinds of desktop session the tests and the benchmark run in: Xvfb with
// openbox (tests/support/x-session), or a headless sway
// (tests/support/wayland-session).
enum class Kind { kX11, kWayland };

// This process's session: Wayland where GDK is sent there, or where there is
// a Wayland display and no X one; X11 otherwise. The clients started from
// here inherit the same environment and go to the same place.
Kind SessionKind();

const char* NameOf(Kind kind);

}  // namespace desktop

#endif  // TESTS_SUPPORT_DESKTOP_SESSION_H_
