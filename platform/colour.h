#ifndef PLATFORM_COLOUR_H_
#define PLATFORM_COLOUR_H_

#include <gtk/gtk.h>

#include <cstdint>

namespace platform {

// A colour given as 0xRRGGBB, opaque, as the toolkit takes it.
GdkRGBA RgbaOf(std::uint32_t rgb);

// Paints all of `cr` that its clip lets through in the colour 0xRRGGBB.
void PaintColour(cairo_t* cr, std::uint32_t rgb);

}  // namespace platform

#endif  // PLATFORM_COLOUR_H_
