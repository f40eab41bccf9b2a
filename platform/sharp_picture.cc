#include "platform/sharp_picture.h"

namespace platform {

namespace {

constexpr char kTwoTimesKey[] = "zerikath-two-times";

}  // namespace

void AttachTwoTimes(GdkPixbuf* picture, GdkPixbuf* two_times) {
  if (!two_times) {
    g_object_set_data(G_OBJECT(picture), kTwoTimesKey, nullptr);
    return;
  }
  g_object_set_data_full(G_OBJECT(picture), kTwoTimesKey,
                         g_object_ref(two_times), g_object_unref);
}

GdkPixbuf* TwoTimesOf(GdkPixbuf* picture) {
  return static_cast<GdkPixbuf*>(
      g_object_get_data(G_OBJECT(picture), kTwoTimesKey));
}

void SetSourcePicture(cairo_t* cr,
                      GtkWidget* widget,
                      GdkPixbuf* picture,
                      double x,
                      double y) {
  GdkPixbuf* sharp =
      gtk_widget_get_scale_factor(widget) >= 2 ? TwoTimesOf(picture) : nullptr;
  if (!sharp) {
    gdk_cairo_set_source_pixbuf(cr, picture, x, y);
    return;
  }
  // A device scale of 2 makes the surface's pixels half as large, so the
  // rendition covers what the picture would.
  cairo_surface_t* surface =
      gdk_cairo_surface_create_from_pixbuf(sharp, 2, nullptr);
  cairo_set_source_surface(cr, surface, x, y);
  cairo_surface_destroy(surface);
}

}  // namespace platform
