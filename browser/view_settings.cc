#include "browser/view_settings.h"

namespace browser {

platform::GObjectPtr<WebKitSettings> NewViewSettings() {
  platform::GObjectPtr<WebKitSettings> settings(webkit_settings_new());
  // The windows' own scripts open popups without a user gesture.
  webkit_settings_set_javascript_can_open_windows_automatically(settings.get(),
                                                                TRUE);
  return settings;
}

}  // namespace browser
