#ifndef BENCH_READ_SCREEN_H_
#define BENCH_READ_SCREEN_H_

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <functional>

#include "bench/desktop.h"
#include "platform/gobject_ptr.h"

namespace bench {

using ScreenRead = std::function<void(platform::GObjectPtr<GdkPixbuf>)>;

// Reads what the whole screen of `desktop` shows, as a player sees it: from
// the X server at once, or from sway through grim while the main loop runs
// on (a read there takes sway a few tenths of a second, which the loop's
// own work, serving the pages, must not wait for). Calls `done` with the
// picture, or with none, and a message on the standard error, when the
// screen cannot be read.
void ReadScreen(Desktop desktop, ScreenRead done);

}  // namespace bench

#endif  // BENCH_READ_SCREEN_H_
