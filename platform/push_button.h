#ifndef PLATFORM_PUSH_BUTTON_H_
#define PLATFORM_PUSH_BUTTON_H_

#include <functional>
#include <string>

#include "platform/control.h"

namespace platform {

// A standard push button with a text caption.
class PushButton : public Control {
 public:
  PushButton(Container& parent, const std::string& caption);
  ~PushButton() override;

  std::function<void()> OnClick;

 private:
  static void OnClicked(GtkButton*, gpointer self);
};

}  // namespace platform

#endif  // PLATFORM_PUSH_BUTTON_H_
