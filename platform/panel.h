#ifndef PLATFORM_PANEL_H_
#define PLATFORM_PANEL_H_

#include <cstdint>
#include <functional>

#include "platform/container.h"
#include "platform/control.h"

namespace platform {

// A flat, coloured rectangle that holds controls and clips them to its bounds.
class Panel : public Control, public Container {
 public:
  explicit Panel(Container& parent);
  // A panel inside another one (not a copy of it).
  explicit Panel(Panel& parent) : Panel(static_cast<Container&>(parent)) {}
  ~Panel() override;

  GtkFixed* layout() const override { return layout_; }

  // Background colour as 0xRRGGBB.
  void SetColor(std::uint32_t rgb);

  // Asks for the panel to be painted again.
  void Repaint();

  // Whether the panel can take the keyboard focus (by Tab, never by a
  // click).
  void SetTabStop(bool tab_stop);

  // A button pressed on the panel's own surface, pictures and labels on it
  // included; child panels, buttons and the browser have surfaces of their
  // own. Every press comes here, the second of a double click included.
  std::function<void(const GdkEventButton& press)> OnMouseDown;
  // A double click of the left button on the panel's own surface.
  std::function<void()> OnDblClick;
  // The panel received the keyboard focus.
  std::function<void()> OnEnter;
  // The panel has just been painted.
  std::function<void()> OnPaint;

 private:
  static gboolean OnDraw(GtkWidget* widget, cairo_t* cr, gpointer self);
  static gboolean OnButtonPress(GtkWidget* widget,
                                GdkEventButton* event,
                                gpointer self);
  static gboolean OnFocusIn(GtkWidget* widget, GdkEvent*, gpointer self);

  GtkFixed* layout_;
  std::uint32_t color_ = 0x000000;
};

}  // namespace platform

#endif  // PLATFORM_PANEL_H_
