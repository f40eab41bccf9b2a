#include "tests/support/private_display.h"

#include <gdk/gdk.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/main_loop.h"

// Last: Xlib defines macros (None, Bool) that clash with other headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

namespace test_support {

namespace {

// Starts `command` on the current display; it ends when this process does,
// however this process ends.
GPid Spawn(const std::vector<const char*>& command, int* output) {
  std::vector<const char*> argv = command;
  argv.push_back(nullptr);
  GPid pid = 0;
  g_autoptr(GError) error = nullptr;
  const bool started = g_spawn_async_with_pipes(
      nullptr, const_cast<char**>(argv.data()), nullptr,
      static_cast<GSpawnFlags>(G_SPAWN_DO_NOT_REAP_CHILD | G_SPAWN_SEARCH_PATH |
                               G_SPAWN_STDERR_TO_DEV_NULL |
                               (output ? 0 : G_SPAWN_STDOUT_TO_DEV_NULL)),
      [](gpointer) { prctl(PR_SET_PDEATHSIG, SIGKILL); }, nullptr, &pid,
      nullptr, output, nullptr, &error);
  EXPECT_TRUE(started) << command[0] << ": " << error->message;
  return started ? pid : 0;
}

// Starts Xvfb on display `number`; the number once it accepts clients, or
// nothing when the number is taken after all (Xvfb then writes nothing and
// exits).
std::optional<std::string> StartServer(int number, const std::string& screen) {
  const std::string display = ":" + std::to_string(number);
  int output = -1;
  const GPid server =
      Spawn({"Xvfb", display.c_str(), "-displayfd", "1", "-screen", "0",
             screen.c_str(), "-nolisten", "tcp"},
            &output);
  if (!server) {
    return std::nullopt;
  }
  std::string written;
  char c = 0;
  while (read(output, &c, 1) == 1 && c != '\n') {
    written += c;
  }
  close(output);
  if (written.empty()) {
    waitpid(server, nullptr, 0);
    g_spawn_close_pid(server);
    return std::nullopt;
  }
  return written;
}

GdkDisplay* OpenPrivateServer(int width, int height) {
  const std::string screen =
      std::to_string(width) + "x" + std::to_string(height) + "x24";
  // A number picked at random and named to Xvfb, as tests/support/x-session
  // does, never the first free one Xvfb would find itself: while it looks
  // for that, Xvfb takes over the socket files of servers it passes, and a
  // concurrent test run's display loses its socket.
  std::optional<std::string> number;
  for (int tries = 0; tries < 20 && !number; ++tries) {
    const int candidate = g_random_int_range(100, 30100);
    const std::string lock = "/tmp/.X" + std::to_string(candidate) + "-lock";
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(candidate);
    if (g_file_test(lock.c_str(), G_FILE_TEST_EXISTS) ||
        g_file_test(socket.c_str(), G_FILE_TEST_EXISTS)) {
      continue;
    }
    number = StartServer(candidate, screen);
  }
  EXPECT_TRUE(number) << "no private X display could be started";
  if (!number) {
    return nullptr;
  }
  const std::string name = ":" + *number;
  GdkDisplay* display = gdk_display_open(name.c_str());
  EXPECT_TRUE(display) << "cannot open " << name;
  if (display) {
    gdk_display_manager_set_default_display(gdk_display_manager_get(), display);
    // For the programs the tests run: xdotool, the tray.
    g_setenv("DISPLAY", name.c_str(), TRUE);
  }
  return display;
}

void End(GPid& pid) {
  if (pid) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    g_spawn_close_pid(pid);
    pid = 0;
  }
}

Display* DefaultXDisplay() {
  return gdk_x11_display_get_xdisplay(gdk_display_get_default());
}

// A window manager names its check window on the root window once it has
// taken the screen over.
bool ScreenManaged() {
  Display* xdisplay = DefaultXDisplay();
  Atom type = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long left = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(
      xdisplay, DefaultRootWindow(xdisplay),
      XInternAtom(xdisplay, "_NET_SUPPORTING_WM_CHECK", False), 0, 1, False,
      XA_WINDOW, &type, &format, &items, &left, &data);
  if (data) {
    XFree(data);
  }
  return status == Success && items == 1;
}

}  // namespace

PrivateDisplay::PrivateDisplay(int width, int height) {
  static GdkDisplay* const display = OpenPrivateServer(width, height);
  EXPECT_TRUE(display);
}

PrivateDisplay::~PrivateDisplay() {
  StopTray();
  End(window_manager_);
}

void PrivateDisplay::StartWindowManager() {
  window_manager_ = Spawn({"openbox", "--sm-disable"}, nullptr);
  EXPECT_TRUE(RunUntil([] { return ScreenManaged(); }));
}

void PrivateDisplay::StartTray() {
  tray_ = Spawn(
      {"trayer", "--edge", "bottom", "--align", "right", "--widthtype", "pixel",
       "--width", "120", "--heighttype", "pixel", "--height", "24"},
      nullptr);
  EXPECT_TRUE(RunUntil([] { return TrayOwned(); }));
}

void PrivateDisplay::StopTray() {
  End(tray_);
  // The selection goes with the tray's connection, which the X server may
  // notice a moment after the process is gone.
  EXPECT_TRUE(RunUntil([] { return !TrayOwned(); }));
}

bool PrivateDisplay::TrayOwned() {
  Display* xdisplay = DefaultXDisplay();
  return XGetSelectionOwner(
             xdisplay, XInternAtom(xdisplay, "_NET_SYSTEM_TRAY_S0", False)) !=
         None;
}

}  // namespace test_support
