#include "platform/picture.h"

namespace platform {

Picture::Picture(Container& parent) : Control(parent, gtk_image_new()) {}

void Picture::SetPicture(GdkPixbuf* picture) {
  gtk_image_set_from_pixbuf(GTK_IMAGE(widget()), picture);
}

GdkPixbuf* Picture::picture() const {
  return gtk_image_get_pixbuf(GTK_IMAGE(widget()));
}

}  // namespace platform
