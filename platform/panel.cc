#include "platform/panel.h"

namespace platform {

namespace {

GtkWidget* NewClippingBox() {
  // An event box has a window of its own, and a child window clips whatever
  // its children draw to the panel's bounds.
  GtkWidget* box = gtk_event_box_new();
  gtk_event_box_set_visible_window(GTK_EVENT_BOX(box), TRUE);
  return box;
}

}  // namespace

Panel::Panel(Container& parent)
    : Control(parent, NewClippingBox()), layout_(GTK_FIXED(gtk_fixed_new())) {
  gtk_container_add(GTK_CONTAINER(widget()), GTK_WIDGET(layout_));
  gtk_widget_show(GTK_WIDGET(layout_));
  g_signal_connect(widget(), "draw", G_CALLBACK(OnDraw), this);
}

void Panel::SetColor(std::uint32_t rgb) {
  color_ = rgb;
  gtk_widget_queue_draw(widget());
}

gboolean Panel::OnDraw(GtkWidget*, cairo_t* cr, gpointer self) {
  const std::uint32_t rgb = static_cast<Panel*>(self)->color_;
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xff) / 255.0,
                       ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0);
  cairo_paint(cr);
  return FALSE;
}

}  // namespace platform
