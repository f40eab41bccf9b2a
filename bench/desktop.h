#ifndef BENCH_DESKTOP_H_
#define BENCH_DESKTOP_H_

namespace bench {

// The kinds of desktop session the benchmark runs in: Xvfb with openbox
// (tests/support/x-session), or a headless sway
// (tests/support/wayland-session).
enum class Desktop { kX11, kWayland };

// This process's session: Wayland where GDK is sent there, or where there is
// a Wayland display and no X one; X11 otherwise. The clients started from
// here inherit the same environment and go to the same place.
Desktop SessionDesktop();

const char* NameOf(Desktop desktop);

}  // namespace bench

#endif  // BENCH_DESKTOP_H_
