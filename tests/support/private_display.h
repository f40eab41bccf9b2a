#ifndef TESTS_SUPPORT_PRIVATE_DISPLAY_H_
#define TESTS_SUPPORT_PRIVATE_DISPLAY_H_

#include <glib.h>

namespace test_support {

// An X server of the test binary's own (Xvfb, no window manager unless asked
// for), so that a test can start and end the desktop's tray as it pleases
// without disturbing the shared one. The first PrivateDisplay starts the
// server with its screen size and makes it the toolkit's default display for
// the rest of the process (GTK does not close a display cleanly once menus
// have been shown on it); the server ends with the process. Make it before
// any window or menu that should appear there.
class PrivateDisplay {
 public:
  explicit PrivateDisplay(int width = 640, int height = 480);
  PrivateDisplay(const PrivateDisplay&) = delete;
  PrivateDisplay& operator=(const PrivateDisplay&) = delete;
  // Ends the tray and the window manager, if they were started.
  ~PrivateDisplay();

  // Starts a window manager and waits until it manages the screen, for tests
  // that need one to minimise a window.
  void StartWindowManager();

  // Starts an XEmbed tray at the bottom right corner and waits until it
  // owns the screen's tray selection.
  void StartTray();
  // Ends the tray as a crash would and waits until its process is gone.
  void StopTray();
  // Whether some client owns the screen's tray selection.
  static bool TrayOwned();

 private:
  GPid tray_ = 0;
  GPid window_manager_ = 0;
};

}  // namespace test_support

#endif  // TESTS_SUPPORT_PRIVATE_DISPLAY_H_
