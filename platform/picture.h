#ifndef PLATFORM_PICTURE_H_
#define PLATFORM_PICTURE_H_

#include <gdk-pixbuf/gdk-pixbuf.h>

#include "platform/control.h"

namespace platform {

// A picture drawn with its transparency. It has no window of its own, so a
// press on it counts as a press on whatever it is drawn on.
class Picture : public Control {
 public:
  explicit Picture(Container& parent);
  ~Picture() override;

  void SetPicture(GdkPixbuf* picture);
  // Stretches the picture over the control's bounds instead of showing it
  // at its own size.
  void SetStretch(bool stretch);
  // The picture shown, owned by the control; null when there is none.
  GdkPixbuf* picture() const;

 private:
  static gboolean OnDraw(GtkWidget* widget, cairo_t* cr, gpointer self);

  bool stretch_ = false;
};

}  // namespace platform

#endif  // PLATFORM_PICTURE_H_
