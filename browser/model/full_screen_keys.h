#ifndef BROWSER_MODEL_FULL_SCREEN_KEYS_H_
#define BROWSER_MODEL_FULL_SCREEN_KEYS_H_

#include <optional>
#include <string>

namespace browser {

// In a page's full screen (the Fullscreen API) the engine keeps the keys f
// and F, as well as Escape, for itself: it leaves the full screen on them,
// and the page never sees them. Browsers give f and F to the page, and games
// play with F. WebKitGTK 2.50 does this whether the engine or the window
// covers the monitor (`enter-fullscreen` answered or not): its view's key
// handler looks at its own full-screen state before anything reaches the
// page (seen in a probe, and in WebKitWebViewBase's key handler). So the
// browser keeps such a press from the engine and hands it to the page with a
// script: the focused frame gets a keydown and, for a plain letter, a
// keypress, as a press of the key would give them (untrusted events), and
// the letter is typed where the focus takes text. The key's release reaches
// the page as any key's does.
//
// This can go once the engine leaves f and F to a page in full screen: take
// out the interception and run tests/ui/game_full_screen_test.cc.

// The modifiers held with a key press.
struct KeyModifiers {
  bool shift = false;
  bool control = false;
  bool alt = false;
  bool meta = false;
};

// The script, for the browser's own world in the main frame, that hands a
// press of the key `keysym` (an X keysym, as GDK reports it), made at the
// keyboard's key `keycode` (an XKB keycode), to the page; nothing for a key
// that the engine lets through to the page itself. `repeat` for a press
// that the key's auto-repeat made.
std::optional<std::string> FullScreenKeyScript(unsigned keysym,
                                               unsigned keycode,
                                               const KeyModifiers& modifiers,
                                               bool repeat);

// What those scripts call, for the browser's own world in every frame: the
// frame that has the focus gets the key, through the frames between.
extern const char kFullScreenKeyHandler[];

}  // namespace browser

#endif  // BROWSER_MODEL_FULL_SCREEN_KEYS_H_
