#ifndef PLATFORM_SHARP_PICTURE_H_
#define PLATFORM_SHARP_PICTURE_H_

#include <gtk/gtk.h>

#include <functional>

#include "platform/gobject_ptr.h"

namespace platform {

// A picture may carry a rendition of itself at twice its density, which is
// drawn in its place, at the same size in the window's own pixels, wherever
// the window's scale factor is 2 or more. Outlines, hit tests and layout
// keep using the picture itself.
//
// The rendition is made on its first use, not with the picture: most screens
// never need it, and the launcher's background alone is 12 MB decoded at
// twice the density.

// Makes the rendition, or returns null if it cannot.
using TwoTimesMaker = std::function<GObjectPtr<GdkPixbuf>()>;

// Gives `picture` a rendition at twice the density, which `make` makes once,
// when it is first asked for.
void AttachTwoTimes(GdkPixbuf* picture, TwoTimesMaker make);

// Whether `picture` carries a rendition, made or not; makes nothing.
bool CarriesTwoTimes(GdkPixbuf* picture);

// The rendition `picture` carries, made now if it was not yet, or null.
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
