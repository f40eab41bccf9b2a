#ifndef PLATFORM_MESSAGE_BOX_H_
#define PLATFORM_MESSAGE_BOX_H_

#include <functional>
#include <string>

#include "platform/form.h"

namespace platform {

// Tells the player `text` in a box over `owner`, with an OK button, and
// returns at once; `closed` runs once the player has closed it. Until then
// the box takes the input of the application's windows.
void ShowMessage(Form& owner,
                 const std::string& text,
                 std::function<void()> closed);

}  // namespace platform

#endif  // PLATFORM_MESSAGE_BOX_H_
