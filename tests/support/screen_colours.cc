/*
 * Reads colours out of GdkPixbuf pictures and measures how they stand out. MeasureArea takes each
 * pixel through PixelAt, counts the background and near-white ones and keeps the one with the
 * highest ContrastRatio; ShowsLoadingPlaceholder then judges from those totals alone, without the
 * picture. Colours are 0xRRGGBB throughout, and alpha is ignored.
 */
#include "tests/support/screen_colours.h"

#include <glib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ios>

namespace test_support {

namespace {

// Undoes the sRGB curve of each channel, then weighs the three; the weights add up to 1, so black
// gives 0 and white 1.
double Luminance(std::uint32_t rgb) {
  const auto channel = [](std::uint32_t value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel((rgb >> 16) & 0xff) +
         0.7152 * channel((rgb >> 8) & 0xff) + 0.0722 * channel(rgb & 0xff);
}

}  // namespace

std::string ColourName(std::uint32_t rgb) {
  char name[8];
  // The mask keeps it to six digits, which with "#" and the terminator fill the eight bytes
  // exactly.
  g_snprintf(name, sizeof name, "#%06x", rgb & 0xffffff);
  return name;
}

std::uint32_t PixelAt(const GdkPixbuf* picture, int x, int y) {
  // Rows can be padded, so a row is a rowstride long, not width times channels. The caller keeps x
  // and y inside the picture.
  const guchar* p = gdk_pixbuf_read_pixels(picture) +
                    y * gdk_pixbuf_get_rowstride(picture) +
                    x * gdk_pixbuf_get_n_channels(picture);
  return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
}

int CountColour(const GdkPixbuf* picture, std::uint32_t rgb) {
  int count = 0;
  for (int y = 0; y < gdk_pixbuf_get_height(picture); ++y) {
    for (int x = 0; x < gdk_pixbuf_get_width(picture); ++x) {
      count += PixelAt(picture, x, y) == rgb;
    }
  }
  return count;
}

double ContrastRatio(std::uint32_t a, std::uint32_t b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  // Lighter over darker, so the order of the arguments does not matter. White and black give 1.05
  // / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

AreaColours MeasureArea(const GdkPixbuf* area, std::uint32_t background) {
  AreaColours colours;
  for (int y = 0; y < gdk_pixbuf_get_height(area); ++y) {
    for (int x = 0; x < gdk_pixbuf_get_width(area); ++x) {
      const std::uint32_t rgb = PixelAt(area, x, y);
      ++colours.pixels;
      if (rgb == background) {
        ++colours.background;
      }
      if (((rgb >> 16) & 0xff) >= 0xf0 && ((rgb >> 8) & 0xff) >= 0xf0 &&
          (rgb & 0xff) >= 0xf0) {
        ++colours.white;
      }
      const double contrast = ContrastRatio(rgb, background);
      // The first of equally strong pixels is kept. An area of nothing but background never gets
      // past 1.0 and leaves `strongest` at 0, which is too dark to pass as light grey later.
      if (contrast > colours.strongest_contrast) {
        colours.strongest_contrast = contrast;
        colours.strongest = rgb;
      }
    }
  }
  return colours;
}

bool ShowsLoadingPlaceholder(const AreaColours& colours) {
  const int red = (colours.strongest >> 16) & 0xff;
  const int green = (colours.strongest >> 8) & 0xff;
  const int blue = colours.strongest & 0xff;
  // Neighbouring channels are compared, so red and blue may lie up to 0x20 apart: #c0b0a0 still
  // passes.
  const bool light_grey = red >= 0xb0 && std::abs(red - green) <= 0x10 &&
                          std::abs(green - blue) <= 0x10;
  // Mostly background, with some text on it.
  return colours.white == 0 && colours.background * 10 >= colours.pixels * 9 &&
         light_grey && colours.strongest_contrast >= 4.5;
}

void PrintTo(const AreaColours& colours, std::ostream* os) {
  *os << colours.pixels << " pixels, " << colours.background << " background, "
      << colours.white << " white, strongest " << std::hex << colours.strongest
      << std::dec << " at contrast " << colours.strongest_contrast;
}

}  // namespace test_support
