#ifndef PLATFORM_SHAPE_H_
#define PLATFORM_SHAPE_H_

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtk/gtk.h>

#include <memory>

#include "platform/rect.h"

namespace platform {

struct RegionDeleter {
  void operator()(cairo_region_t* region) const {
    cairo_region_destroy(region);
  }
};
using Region = std::unique_ptr<cairo_region_t, RegionDeleter>;

// The pixels of `picture` at (left, top) that are more than half opaque.
Region OpaqueRegion(GdkPixbuf* picture, int left, int top);

void AddRect(cairo_region_t* region, const Rect& rect);

}  // namespace platform

#endif  // PLATFORM_SHAPE_H_
