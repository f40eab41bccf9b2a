/*
 * Builds the script that hands a press of f or F to a page, and holds the handler which that
 * script calls. FullScreenKeyScript writes the press as a JavaScript object, taking the physical
 * key's name from CodeOf. The handler must already have run in the frame, as it defines the
 * function called. From there the key passes by message from frame to frame down to the focused
 * element.
 */
#include "browser/model/full_screen_keys.h"

#include <string_view>

namespace browser {

namespace {

constexpr unsigned kKeysymLowerF = 'f';
constexpr unsigned kKeysymUpperF = 'F';

// The letter keys by their XKB keycodes (evdev's, offset by 8), row by row,
// as the page names them in `code`: where the key sits, whatever the
// layout prints on it.
struct LetterRow {
  unsigned first_keycode;
  std::string_view letters;
};
constexpr LetterRow kLetterRows[] = {
    {24, "QWERTYUIOP"},
    {38, "ASDFGHJKL"},
    {52, "ZXCVBNM"},
};

std::string CodeOf(unsigned keycode) {
  for (const LetterRow& row : kLetterRows) {
    // The lower bound keeps the unsigned subtraction below from wrapping. Keycode 41 falls in the
    // row from 38 to 46, at index 3, and gives "KeyF"; 34 lies between rows and gives an empty
    // string.
    if (keycode >= row.first_keycode &&
        keycode < row.first_keycode + row.letters.size()) {
      return std::string("Key") + row.letters[keycode - row.first_keycode];
    }
  }
  return "";
}

const char* Boolean(bool value) {
  return value ? "true" : "false";
}

}  // namespace

// dispatchEvent returns false once a listener cancels the event, so a cancelled keydown brings no
// keypress and a cancelled keypress no text. The message listener must be added before the page's
// own, as stopImmediatePropagation holds back only those that come later.
const char kFullScreenKeyHandler[] = R"JS((() => {
  const kMessage = 'zerikathFullScreenKey';
  const deliver = (key) => {
    const target =
        document.activeElement || document.body || document.documentElement;
    if (!target) return;
    if (target.localName === 'iframe' || target.localName === 'frame') {
      // Whatever the frame's origin, it hears of the key through a message
      // that only this handler sees.
      if (target.contentWindow) {
        target.contentWindow.postMessage({[kMessage]: key}, '*');
      }
      return;
    }
    const down = {
      key: key.key, code: key.code, keyCode: key.keyCode,
      which: key.keyCode, repeat: key.repeat, shiftKey: key.shiftKey,
      ctrlKey: key.ctrlKey, altKey: key.altKey, metaKey: key.metaKey,
      bubbles: true, cancelable: true, composed: true, view: window,
    };
    if (!target.dispatchEvent(new KeyboardEvent('keydown', down))) return;
    if (key.ctrlKey || key.altKey || key.metaKey) return;
    const press = Object.assign({}, down, {
      keyCode: key.charCode, which: key.charCode, charCode: key.charCode,
    });
    if (!target.dispatchEvent(new KeyboardEvent('keypress', press))) return;
    if (target.isContentEditable || target.localName === 'input' ||
        target.localName === 'textarea') {
      document.execCommand('insertText', false, key.key);
    }
  };
  window.zerikathDeliverFullScreenKey = deliver;
  addEventListener('message', (event) => {
    const key = event.source === parent && event.data && event.data[kMessage];
    if (key) {
      event.stopImmediatePropagation();
      deliver(key);
    }
  }, true);
})();)JS";

std::optional<std::string> FullScreenKeyScript(unsigned keysym,
                                               unsigned keycode,
                                               const KeyModifiers& modifiers,
                                               bool repeat) {
  // The test is on the letter the layout gives, not on the key's place. It also means the letter
  // needs no escaping inside the script's quotes.
  if (keysym != kKeysymLowerF && keysym != kKeysymUpperF) {
    return std::nullopt;
  }
  const char letter = static_cast<char>(keysym);
  // keyCode is 70 for both letters, while charCode tells them apart: 102 for f, 70 for F.
  return std::string("zerikathDeliverFullScreenKey({key: '") + letter +
         "', code: '" + CodeOf(keycode) +
         "', keyCode: " + std::to_string(kKeysymUpperF) +
         ", charCode: " + std::to_string(keysym) +
         ", repeat: " + Boolean(repeat) +
         ", shiftKey: " + Boolean(modifiers.shift) +
         ", ctrlKey: " + Boolean(modifiers.control) +
         ", altKey: " + Boolean(modifiers.alt) +
         ", metaKey: " + Boolean(modifiers.meta) + "});";
}

}  // namespace browser
