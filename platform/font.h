#ifndef PLATFORM_FONT_H_
#define PLATFORM_FONT_H_

#include <gtk/gtk.h>

namespace platform {

// Gives `widget` the windows' dialog font, `pixels` high: Tahoma where it is
// installed, else a sans-serif face that also has Chinese glyphs.
void SetDialogFont(GtkWidget* widget, int pixels);

}  // namespace platform

#endif  // PLATFORM_FONT_H_
