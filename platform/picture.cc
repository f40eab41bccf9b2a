#include "platform/picture.h"

#include "platform/guard.h"

namespace platform {

Picture::Picture(Container& parent) : Control(parent, gtk_image_new()) {
  g_signal_connect(widget(), "draw", G_CALLBACK(OnDraw), this);
}

Picture::~Picture() {
  // As for every control: the widget may outlive it inside its parent.
  g_signal_handlers_disconnect_by_data(widget(), this);
}

void Picture::SetPicture(GdkPixbuf* picture) {
  gtk_image_set_from_pixbuf(GTK_IMAGE(widget()), picture);
}

void Picture::SetStretch(bool stretch) {
  stretch_ = stretch;
  gtk_widget_queue_draw(widget());
}

gboolean Picture::OnDraw(GtkWidget* widget, cairo_t* cr, gpointer self) {
  return Guarded([&]() -> gboolean {
    GdkPixbuf* picture = static_cast<Picture*>(self)->picture();
    if (!static_cast<Picture*>(self)->stretch_ || !picture) {
      return FALSE;
    }
    cairo_scale(cr,
                static_cast<double>(gtk_widget_get_allocated_width(widget)) /
                    gdk_pixbuf_get_width(picture),
                static_cast<double>(gtk_widget_get_allocated_height(widget)) /
                    gdk_pixbuf_get_height(picture));
    gdk_cairo_set_source_pixbuf(cr, picture, 0, 0);
    // Without padding the outermost pixels would blend with nothing and
    // fade.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    return TRUE;
  });
}

GdkPixbuf* Picture::picture() const {
  return gtk_image_get_pixbuf(GTK_IMAGE(widget()));
}

}  // namespace platform
