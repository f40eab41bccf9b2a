// The launcher and the game window as the program shows them, and the checks
// that they look sharp on a screen of scale 2: what the X11 tests and the
// Wayland lane's share, each reading its screen its own way.
#ifndef TESTS_SUPPORT_HIDPI_WINDOWS_H_
#define TESTS_SUPPORT_HIDPI_WINDOWS_H_

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <functional>
#include <memory>
#include <string>

#include "game/GameForm.h"
#include "launcher/EnterForm.h"
#include "platform/form.h"
#include "platform/gobject_ptr.h"
#include "tests/support/page_server.h"

namespace test_support {

// Closing a form shown below also takes its filter off the application's
// messages, which would otherwise outlive it.
struct CloseForm {
  void operator()(platform::Form* form) const;
};
template <typename F>
using ShownForm = std::unique_ptr<F, CloseForm>;

// Creates the launcher as the program's entry does and shows it, for a
// channel without a log-in page: its page area keeps the placeholder.
ShownForm<TForm1> ShowLauncher();

// Creates the game window, shows it as the hand-off does and has it load a
// page from `server` that draws a checkerboard of one square a device pixel
// on a canvas sized by its device-pixel ratio (again whenever that changes).
ShownForm<TForm2> ShowGameWindow(PageServer& server);

// What a form shows on the screen in an area of it (in the form's own
// pixels), in device pixels, as the test's display reads it back.
using WindowCapture =
    std::function<platform::GObjectPtr<GdkPixbuf>(platform::Form&,
                                                  const platform::Rect&)>;

// For `form` on screen at scale 2: once it has drawn a frame, the launcher
// shows its background, the background's edge and its close and link
// buttons as their renditions at twice the density, pixel for pixel; its
// page is not looked at. A failure keeps what the screen showed as the
// artifact `name`.
void ExpectSharpLauncher(TForm1& form,
                         const WindowCapture& capture,
                         const std::string& name);

// For `form` on screen at scale 2: once it has drawn a frame, the game window
// shows its title bar (gradient and logo) and caption buttons as their
// renditions at twice the density, and its page draws at a device-pixel
// ratio of 2, its pattern crisp. Failures keep what the screen showed as
// artifacts named from `name`.
void ExpectSharpGameWindow(TForm2& form,
                           const WindowCapture& capture,
                           const std::string& name);

}  // namespace test_support

#endif  // TESTS_SUPPORT_HIDPI_WINDOWS_H_
