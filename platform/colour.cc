/*
 * Turns packed RGB integers into toolkit colours.
 */
#include "platform/colour.h"

namespace platform {

GdkRGBA RgbaOf(std::uint32_t rgb) {
  // 0xFF8000 gives 1.0, about 0.502 and 0.0; the top byte is ignored.
  return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0,
          (rgb & 0xff) / 255.0, 1.0};
}

void PaintColour(cairo_t* cr, std::uint32_t rgb) {
  const GdkRGBA colour = RgbaOf(rgb);
  gdk_cairo_set_source_rgba(cr, &colour);
  cairo_paint(cr);
}

}  // namespace platform
