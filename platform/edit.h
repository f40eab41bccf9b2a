#ifndef PLATFORM_EDIT_H_
#define PLATFORM_EDIT_H_

#include <string>

#include "platform/control.h"

namespace platform {

// A single-line text box.
class Edit : public Control {
 public:
  explicit Edit(Container& parent);

  void SetText(const std::string& text);
  std::string Text() const;
};

}  // namespace platform

#endif  // PLATFORM_EDIT_H_
