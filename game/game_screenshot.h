#ifndef GAME_GAME_SCREENSHOT_H_
#define GAME_GAME_SCREENSHOT_H_

#include "browser/web_browser.h"

namespace game {

// Saves what `browser` shows now, in device pixels, as a PNG picture in
// Zerikath/ in the player's pictures folder (see SaveScreenshot), and tells
// the player in a desktop notification where it went, or why it went
// nowhere. Nothing else changes either way.
void TakeScreenshot(browser::WebBrowser& browser);

}  // namespace game

#endif  // GAME_GAME_SCREENSHOT_H_
