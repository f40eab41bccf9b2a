#include "platform/control.h"

namespace platform {

Control::Control(Container& parent, GtkWidget* widget)
    : parent_(parent), widget_(widget) {
  gtk_fixed_put(parent_.layout(), widget_.get(), 0, 0);
  gtk_widget_show(widget_.get());
}

Control::~Control() = default;

void Control::SetBounds(int left, int top, int width, int height) {
  width_ = width;
  height_ = height;
  gtk_fixed_move(parent_.layout(), widget_.get(), left, top);
  gtk_widget_set_size_request(widget_.get(), width, height);
}

void Control::SetPosition(int left, int top) {
  SetBounds(left, top, -1, -1);
}

// A hidden control keeps its place and size, only unmapped: a page loaded
// into a hidden web view lays out at the view's real size, not at none.
void Control::SetVisible(bool visible) {
  gtk_widget_set_child_visible(widget_.get(), visible);
}

bool Control::Visible() const {
  return gtk_widget_get_child_visible(widget_.get());
}

void Control::SetFocus() {
  gtk_widget_grab_focus(widget_.get());
}

}  // namespace platform
