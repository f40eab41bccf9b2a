#include "browser/view_settings.h"

namespace browser {

platform::GObjectPtr<WebKitSettings> NewViewSettings() {
  platform::GObjectPtr<WebKitSettings> settings(webkit_settings_new());
  // A page opens a window only in answer to the player's click or key, as
  // in a browser. The engine's default already; it is stated so that no
  // later change loosens it by accident. The windows' own scripts (the link
  // buttons' pop-ups) still open theirs: the engine counts a script the
  // client runs as the player's gesture.
  webkit_settings_set_javascript_can_open_windows_automatically(settings.get(),
                                                                FALSE);
  return settings;
}

}  // namespace browser
