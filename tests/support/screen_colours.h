#ifndef TESTS_SUPPORT_SCREEN_COLOURS_H_
#define TESTS_SUPPORT_SCREEN_COLOURS_H_

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace test_support {

// A colour as failures show it: "#rrggbb".
std::string ColourName(std::uint32_t rgb);

// The colour of a picture's pixel, as 0xRRGGBB.
std::uint32_t PixelAt(const GdkPixbuf* picture, int x, int y);

// How many of a picture's pixels are exactly `rgb`.
int CountColour(const GdkPixbuf* picture, std::uint32_t rgb);

// The contrast ratio of two colours, 1 (none) to 21 (black on white), as
// readability guidelines measure it.
double ContrastRatio(std::uint32_t a, std::uint32_t b);

// What an area read back from the screen shows, against the colour that is
// meant to be its background.
struct AreaColours {
  int pixels = 0;
  // Exactly the background colour.
  int background = 0;
  // White or nearly (every channel 0xf0 or more).
  int white = 0;
  // The pixel that stands out most from the background, and by how much
  // (contrast ratio, 1 to 21).
  std::uint32_t strongest = 0;
  double strongest_contrast = 1.0;
};

AreaColours MeasureArea(const GdkPixbuf* area, std::uint32_t background);

void PrintTo(const AreaColours& colours, std::ostream* os);

// Whether `colours` are those of the launcher's loading placeholder: light
// grey text on #0e0905, and nothing white anywhere.
bool ShowsLoadingPlaceholder(const AreaColours& colours);

}  // namespace test_support

#endif  // TESTS_SUPPORT_SCREEN_COLOURS_H_
