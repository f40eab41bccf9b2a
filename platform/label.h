#ifndef PLATFORM_LABEL_H_
#define PLATFORM_LABEL_H_

#include <cstdint>
#include <string>

#include "platform/control.h"

namespace platform {

// One line of text in the dialog font, drawn straight onto its parent (no
// background, no surface of its own: presses on it reach the parent). Placed
// with SetPosition it takes its text's size.
class Label : public Control {
 public:
  Label(Container& parent, const std::string& text);

  void SetText(const std::string& text);
  std::string Text() const;

  // Text colour as 0xRRGGBB.
  void SetColor(std::uint32_t rgb);
};

}  // namespace platform

#endif  // PLATFORM_LABEL_H_
