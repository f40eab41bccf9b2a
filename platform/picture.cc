/*
 * Shows a pixbuf in a GTK image widget, painting it itself when it is stretched or when TwoTimesOf
 * has something for it on a screen scaled by 2 or more. The image widget holds the only record of
 * the pixbuf, which OnDraw reads back on each paint.
 */
#include "platform/picture.h"

#include <cmath>

#include "platform/guard.h"
#include "platform/sharp_picture.h"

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

// Returning FALSE lets the image widget draw as usual; TRUE stops it from drawing a second time
// over what was painted here.
gboolean Picture::OnDraw(GtkWidget* widget, cairo_t* cr, gpointer self) {
  return Guarded([&]() -> gboolean {
    auto* control = static_cast<Picture*>(self);
    GdkPixbuf* picture = control->picture();
    if (!picture) {
      return FALSE;
    }
    const bool sharp =
        gtk_widget_get_scale_factor(widget) >= 2 && TwoTimesOf(picture);
    // Kept as doubles so that the scale below is not cut to whole numbers: 150 over 100 must give
    // 1.5.
    const double width = gtk_widget_get_allocated_width(widget);
    const double height = gtk_widget_get_allocated_height(widget);
    const int picture_width = gdk_pixbuf_get_width(picture);
    const int picture_height = gdk_pixbuf_get_height(picture);
    if (control->stretch_) {
      // Each axis scales on its own, so proportions can change: a 100 by 50 picture in a 200 by
      // 150 control grows by 2 and 3. Everything drawn after this is measured in picture pixels.
      cairo_scale(cr, width / picture_width, height / picture_height);
    } else if (sharp) {
      // Where the image widget would put it: in the middle.
      cairo_translate(cr, std::floor((width - picture_width) / 2),
                      std::floor((height - picture_height) / 2));
    } else {
      return FALSE;
    }
    SetSourcePicture(cr, widget, picture, 0, 0);
    // Without padding the outermost pixels would blend with nothing and
    // fade.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_rectangle(cr, 0, 0, picture_width, picture_height);
    cairo_fill(cr);
    return TRUE;
  });
}

GdkPixbuf* Picture::picture() const {
  return gtk_image_get_pixbuf(GTK_IMAGE(widget()));
}

}  // namespace platform
