#include "browser/model/full_screen_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace browser {
namespace {

// XKB keycodes of a standard keyboard.
constexpr unsigned kKeycodeF = 41;
constexpr unsigned kKeycodeY = 29;
constexpr unsigned kKeycodeEscape = 9;

// Only f and F are kept from the engine, and the page gets them as the key
// at the place they were typed (on a Dvorak layout F is at Y's place), with
// the modifiers and the auto-repeat.
TEST(FullScreenKeysTest, FAndOnlyFGoesToThePageByScript) {
  struct Case {
    unsigned keysym;
    unsigned keycode;
    KeyModifiers modifiers;
    bool repeat;
    std::optional<std::string> script;
  };
  const Case cases[] = {
      {'f',
       kKeycodeF,
       {},
       false,
       "zerikathDeliverFullScreenKey({key: 'f', code: 'KeyF', keyCode: 70, "
       "charCode: 102, repeat: false, shiftKey: false, ctrlKey: false, "
       "altKey: false, metaKey: false});"},
      {'F',
       kKeycodeF,
       {true, false, false, false},
       true,
       "zerikathDeliverFullScreenKey({key: 'F', code: 'KeyF', keyCode: 70, "
       "charCode: 70, repeat: true, shiftKey: true, ctrlKey: false, "
       "altKey: false, metaKey: false});"},
      {'f',
       kKeycodeY,
       {false, true, true, true},
       false,
       "zerikathDeliverFullScreenKey({key: 'f', code: 'KeyY', keyCode: 70, "
       "charCode: 102, repeat: false, shiftKey: false, ctrlKey: true, "
       "altKey: true, metaKey: true});"},
      {'f',
       200,
       {},
       false,
       "zerikathDeliverFullScreenKey({key: 'f', code: '', keyCode: 70, "
       "charCode: 102, repeat: false, shiftKey: false, ctrlKey: false, "
       "altKey: false, metaKey: false});"},
      // Escape leaves the full screen, as in a browser; the rest reach the
      // page anyway.
      {0xff1b, kKeycodeEscape, {}, false, std::nullopt},
      {'g', 42, {}, false, std::nullopt},
      {'e', 26, {}, false, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FullScreenKeyScript(c.keysym, c.keycode, c.modifiers, c.repeat),
              c.script)
        << "keysym " << c.keysym << " keycode " << c.keycode;
  }
}

}  // namespace
}  // namespace browser
