#ifndef PLATFORM_CONTAINER_H_
#define PLATFORM_CONTAINER_H_

#include <gtk/gtk.h>

namespace platform {

// Something controls are laid out in, at pixel positions.
class Container {
 public:
  virtual GtkFixed* layout() const = 0;

 protected:
  ~Container() = default;
};

}  // namespace platform

#endif  // PLATFORM_CONTAINER_H_
