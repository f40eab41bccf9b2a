#ifndef PLATFORM_MESSAGE_H_
#define PLATFORM_MESSAGE_H_

#include <gtk/gtk.h>

namespace platform {

// One input event of a form, as the application-wide message hook sees it
// before any widget does.
struct Message {
  enum class Kind {
    kKeyDown,
    kRightButtonDown,
    kRightButtonDoubleClick,
    // The Menu key or Shift+F10: a request for a context menu.
    kContextMenu,
  };

  Kind kind;
  // The widget the event is meant for: the widget under the pointer for
  // buttons, the focus widget of the event's window for keys.
  GtkWidget* target;
  // A VirtualKey for key messages, 0 otherwise.
  int key;
  // Modifier state at the time of the event.
  GdkModifierType state;

  bool ControlDown() const { return (state & GDK_CONTROL_MASK) != 0; }
};

}  // namespace platform

#endif  // PLATFORM_MESSAGE_H_
