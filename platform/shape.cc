/*
 * Builds cairo regions from picture opacity and from plain rectangles.
 */
#include "platform/shape.h"

namespace platform {

Region OpaqueRegion(GdkPixbuf* picture, int left, int top) {
  // Scale 1 maps one picture pixel to one region unit.
  cairo_surface_t* surface =
      gdk_cairo_surface_create_from_pixbuf(picture, 1, nullptr);
  Region region(gdk_cairo_region_create_from_surface(surface));
  // The region keeps no hold on the surface.
  cairo_surface_destroy(surface);
  cairo_region_translate(region.get(), left, top);
  return region;
}

void AddRect(cairo_region_t* region, const Rect& rect) {
  const cairo_rectangle_int_t area{rect.left, rect.top, rect.width,
                                   rect.height};
  cairo_region_union_rectangle(region, &area);
}

}  // namespace platform
