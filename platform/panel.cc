#include "platform/panel.h"

#include "platform/colour.h"
#include "platform/guard.h"

namespace platform {

namespace {

GtkWidget* NewClippingBox() {
  // An event box has a window of its own, and a child window clips whatever
  // its children draw to the panel's bounds.
  GtkWidget* box = gtk_event_box_new();
  gtk_event_box_set_visible_window(GTK_EVENT_BOX(box), TRUE);
  // Pointer motion over the panel is the panel's, so the window beneath
  // never takes it for motion over its own bare surface.
  gtk_widget_add_events(box, GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK |
                                 GDK_FOCUS_CHANGE_MASK);
  return box;
}

}  // namespace

Panel::Panel(Container& parent)
    : Control(parent, NewClippingBox()), layout_(GTK_FIXED(gtk_fixed_new())) {
  gtk_container_add(GTK_CONTAINER(widget()), GTK_WIDGET(layout_));
  gtk_widget_show(GTK_WIDGET(layout_));
  g_signal_connect(widget(), "draw", G_CALLBACK(OnDraw), this);
  g_signal_connect(widget(), "button-press-event", G_CALLBACK(OnButtonPress),
                   this);
  g_signal_connect(widget(), "focus-in-event", G_CALLBACK(OnFocusIn), this);
}

Panel::~Panel() {
  // The widget may outlive the panel while its parent still holds it, so
  // nothing of it may call back into this object any more.
  g_signal_handlers_disconnect_by_data(widget(), this);
}

void Panel::SetColor(std::uint32_t rgb) {
  color_ = rgb;
  gtk_widget_queue_draw(widget());
}

void Panel::Repaint() {
  gtk_widget_queue_draw(widget());
}

void Panel::SetTabStop(bool tab_stop) {
  gtk_widget_set_can_focus(widget(), tab_stop);
}

gboolean Panel::OnButtonPress(GtkWidget* widget,
                              GdkEventButton* event,
                              gpointer self) {
  Guarded([&] {
    auto* panel = static_cast<Panel*>(self);
    // Presses on child panels pass through here on their way up.
    if (event->window != gtk_widget_get_window(widget)) {
      return;
    }
    if (event->type == GDK_BUTTON_PRESS && panel->OnMouseDown) {
      panel->OnMouseDown(*event);
    } else if (event->type == GDK_2BUTTON_PRESS &&
               event->button == GDK_BUTTON_PRIMARY && panel->OnDblClick) {
      panel->OnDblClick();
    }
  });
  // The window still sees the press, so it can tell a double click from the
  // start of a drag.
  return FALSE;
}

gboolean Panel::OnFocusIn(GtkWidget*, GdkEvent*, gpointer self) {
  Guarded([&] {
    auto* panel = static_cast<Panel*>(self);
    if (panel->OnEnter) {
      panel->OnEnter();
    }
  });
  return FALSE;
}

gboolean Panel::OnDraw(GtkWidget*, cairo_t* cr, gpointer self) {
  return Guarded([&] {
    auto* panel = static_cast<Panel*>(self);
    PaintColour(cr, panel->color_);
    if (panel->OnPaint) {
      panel->OnPaint();
    }
    return FALSE;
  });
}

}  // namespace platform
