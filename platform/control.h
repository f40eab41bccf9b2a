#ifndef PLATFORM_CONTROL_H_
#define PLATFORM_CONTROL_H_

#include <gtk/gtk.h>

#include "platform/container.h"
#include "platform/gobject_ptr.h"
#include "platform/rect.h"

namespace platform {

// A child control at fixed pixel bounds inside a form or panel.
class Control {
 public:
  Control(Container& parent, GtkWidget* widget);
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control();

  GtkWidget* widget() const { return widget_.get(); }

  void SetBounds(int left, int top, int width, int height);
  void SetBounds(const Rect& bounds) {
    SetBounds(bounds.left, bounds.top, bounds.width, bounds.height);
  }
  // Moves the control and lets it take the size its content asks for.
  void SetPosition(int left, int top);
  int Width() const { return width_; }
  int Height() const { return height_; }

  void SetVisible(bool visible);
  bool Visible() const;

  // Gives the control the keyboard focus within its window.
  void SetFocus();

 private:
  Container& parent_;
  GObjectPtr<GtkWidget> widget_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace platform

#endif  // PLATFORM_CONTROL_H_
