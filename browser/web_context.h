#ifndef BROWSER_WEB_CONTEXT_H_
#define BROWSER_WEB_CONTEXT_H_

#include <webkit2/webkit2.h>

namespace browser {

// The one web context every view of the process uses, so that a log-in made
// in one window is seen by the other and kept across runs. Made on first use
// and kept until the process ends.
WebKitWebContext* SharedWebContext();

}  // namespace browser

#endif  // BROWSER_WEB_CONTEXT_H_
