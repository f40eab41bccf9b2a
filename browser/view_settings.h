#ifndef BROWSER_VIEW_SETTINGS_H_
#define BROWSER_VIEW_SETTINGS_H_

#include <webkit2/webkit2.h>

#include "platform/gobject_ptr.h"

namespace browser {

// The settings every view starts from: the windows' browsers and the popups
// their pages open. The engine would give a popup its opener's settings
// object; each popup gets one of these instead, so that what a window
// changes for its own page stays that page's.
platform::GObjectPtr<WebKitSettings> NewViewSettings();

}  // namespace browser

#endif  // BROWSER_VIEW_SETTINGS_H_
