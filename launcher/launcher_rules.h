#ifndef LAUNCHER_LAUNCHER_RULES_H_
#define LAUNCHER_LAUNCHER_RULES_H_

#include <cstdint>
#include <optional>

#include "platform/hit_code.h"
#include "platform/message.h"
#include "platform/rect.h"

namespace launcher {

// What a point of the launcher's own surface does when pressed: the two
// right-most columns and the two bottom rows resize, the rest drags the
// window. Both bands are see-through in the artwork, so in practice the
// launcher moves but never resizes.
std::optional<platform::HitCode> LauncherHitTest(int x,
                                                 int y,
                                                 const platform::Rect& window);

// Whether the launcher keeps a message from every window of the application:
// Ctrl+N (which would open a stray browser window), and right clicks and
// context-menu requests inside the log-in page.
bool LauncherDropsMessage(const platform::Message& message,
                          bool target_inside_page);

// Whether the launcher puts its entry on the desktop at start: every channel
// but two does.
bool MakesDesktopEntry(std::int32_t channel_id);

}  // namespace launcher

#endif  // LAUNCHER_LAUNCHER_RULES_H_
