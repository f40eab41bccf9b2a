#ifndef TESTS_SUPPORT_PRIVATE_DISPLAY_H_
#define TESTS_SUPPORT_PRIVATE_DISPLAY_H_

#include <glib.h>

namespace test_support {

// An X server of the test binary's own (Xvfb, 640 x 480, no window
// manager), so that a test can start and end the desktop's tray as it
// pleases without disturbing the shared one. The first PrivateDisplay starts
// the server and makes it the toolkit's default display for the rest of the
// process (GTK does not close a display cleanly once menus have been shown
// on it); the server ends with the process. Make it before any window or
// menu that should appear there.
class PrivateDisplay {
 public:
  PrivateDisplay();
  PrivateDisplay(const PrivateDisplay&) = delete;
  PrivateDisplay& operator=(const PrivateDisplay&) = delete;
  // Ends the tray, if one was started.
  ~PrivateDisplay();

  // Starts an XEmbed tray at the bottom right corner and waits until it
  // owns the screen's tray selection.
  void StartTray();
  // Ends the tray as a crash would and waits until its process is gone.
  void StopTray();
  // Whether some client owns the screen's tray selection.
  static bool TrayOwned();

 private:
  GPid tray_ = 0;
};

}  // namespace test_support

#endif  // TESTS_SUPPORT_PRIVATE_DISPLAY_H_
