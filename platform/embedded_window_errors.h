#ifndef PLATFORM_EMBEDDED_WINDOW_ERRORS_H_
#define PLATFORM_EMBEDDED_WINDOW_ERRORS_H_

#include <gdk/gdk.h>

namespace platform {

// A window of ours that another program embeds (a tray icon in a tray) goes
// when that program ends, and the toolkit may still have requests on it under
// way. The toolkit ends the process on any X error it did not expect; errors
// on `window` (an X window id of `display`) are passed over from now on.
void IgnoreErrorsOnEmbeddedWindow(GdkDisplay* display, unsigned long window);

}  // namespace platform

#endif  // PLATFORM_EMBEDDED_WINDOW_ERRORS_H_
