#ifndef GAME_GAME_HIT_TEST_H_
#define GAME_GAME_HIT_TEST_H_

#include <optional>

#include "platform/hit_code.h"
#include "platform/rect.h"

namespace game {

// What pressing a point (x, y) of the game window's own surface does, in
// screen coordinates (negative left of or above the primary monitor). Only
// the 2-pixel frame is the window's own surface: its corners and sides
// resize, the lower of its two top rows resizes upward, and the uppermost row
// moves the window unless it is maximised. Nothing means a plain point.
std::optional<platform::HitCode> GameHitTest(int x,
                                             int y,
                                             const platform::Rect& window,
                                             bool is_maximized);

}  // namespace game

#endif  // GAME_GAME_HIT_TEST_H_
