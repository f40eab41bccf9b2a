#include "platform/sharp_picture.h"

#include <utility>

namespace platform {

namespace {

constexpr char kTwoTimesKey[] = "zerikath-two-times";
constexpr char kSurfaceKey[] = "zerikath-surface";

// The rendition as a surface to draw from, made on its first draw and kept
// with it, freed with it: converting it on every draw cost more than the
// rest of a redraw.
cairo_surface_t* SurfaceOf(GdkPixbuf* two_times) {
  auto* surface = static_cast<cairo_surface_t*>(
      g_object_get_data(G_OBJECT(two_times), kSurfaceKey));
  if (!surface) {
    // A device scale of 2 makes the surface's pixels half as large, so the
    // rendition covers what the picture would.
    surface = gdk_cairo_surface_create_from_pixbuf(two_times, 2, nullptr);
    g_object_set_data_full(
        G_OBJECT(two_times), kSurfaceKey, surface,
        reinterpret_cast<GDestroyNotify>(cairo_surface_destroy));
  }
  return surface;
}

struct TwoTimes {
  TwoTimesMaker make;
  GObjectPtr<GdkPixbuf> made;
};

}  // namespace

void AttachTwoTimes(GdkPixbuf* picture, TwoTimesMaker make) {
  g_object_set_data_full(
      G_OBJECT(picture), kTwoTimesKey, new TwoTimes{std::move(make), {}},
      [](gpointer two_times) { delete static_cast<TwoTimes*>(two_times); });
}

bool CarriesTwoTimes(GdkPixbuf* picture) {
  return g_object_get_data(G_OBJECT(picture), kTwoTimesKey) != nullptr;
}

GdkPixbuf* TwoTimesOf(GdkPixbuf* picture) {
  auto* two_times = static_cast<TwoTimes*>(
      g_object_get_data(G_OBJECT(picture), kTwoTimesKey));
  if (!two_times) {
    return nullptr;
  }
  if (two_times->make) {
    // Once, even if it fails, and letting go of whatever the maker held.
    two_times->made = std::exchange(two_times->make, nullptr)();
  }
  return two_times->made.get();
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
  cairo_set_source_surface(cr, SurfaceOf(sharp), x, y);
}

}  // namespace platform
