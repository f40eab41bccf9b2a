#ifndef PLATFORM_MESSAGE_H_
#define PLATFORM_MESSAGE_H_

// Toolkit-free, so filters can be unit-tested; the widget is only carried.
typedef struct _GtkWidget GtkWidget;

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
  // Whether Ctrl was held at the time of the event.
  bool control_down;
};

}  // namespace platform

#endif  // PLATFORM_MESSAGE_H_
