#ifndef PLATFORM_SHARP_PICTURE_H_
#define PLATFORM_SHARP_PICTURE_H_

#include <gtk/gtk.h>

namespace platform {

// A picture may carry a rendition of itself at twice its density, which is
// drawn in its place, at the same size in the window's own pixels, wherever
// the window's scale factor is 2 or more. Outlines, hit tests and layout
// keep using the picture itself.

// Gives `picture` its rendition at twice the density (a reference is taken);
// null takes it away.
void AttachTwoTimes(GdkPixbuf* picture, GdkPixbuf* two_times);

// The rendition `picture` carries, or null.
GdkPixbuf* TwoTimesOf(GdkPixbuf* picture);

// Makes `picture` the source of `cr` at (x, y), in `widget`'s own pixels:
// the rendition at twice the density where the widget's scale is 2 or more
// and the picture carries one. The rendition is converted for drawing once,
// on its first draw, and the result kept with it.
void SetSourcePicture(cairo_t* cr,
                      GtkWidget* widget,
                      GdkPixbuf* picture,
                      double x,
                      double y);

}  // namespace platform

#endif  // PLATFORM_SHARP_PICTURE_H_
