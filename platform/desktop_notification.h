#ifndef PLATFORM_DESKTOP_NOTIFICATION_H_
#define PLATFORM_DESKTOP_NOTIFICATION_H_

#include <string>

namespace platform {

// Asks the desktop's notification server to show `summary` with `body`
// below it, both plain text, and returns at once. Where no server answers,
// nothing shows and nothing is said: a notification only tells what has
// happened already.
void ShowDesktopNotification(const std::string& summary,
                             const std::string& body);

}  // namespace platform

#endif  // PLATFORM_DESKTOP_NOTIFICATION_H_
