/*
 * Translates X keysyms to VirtualKey codes, first by ranges and then by a switch over single keys.
 * It keeps no state.
 */
#include "platform/virtual_key.h"

namespace platform {

namespace {

// X keysym values; the keysym numbering is a stable protocol constant, so the
// mapping needs no toolkit header.
constexpr unsigned kXkBackSpace = 0xff08;
constexpr unsigned kXkTab = 0xff09;
constexpr unsigned kXkReturn = 0xff0d;
constexpr unsigned kXkEscape = 0xff1b;
constexpr unsigned kXkLeft = 0xff51;
constexpr unsigned kXkUp = 0xff52;
constexpr unsigned kXkRight = 0xff53;
constexpr unsigned kXkDown = 0xff54;
constexpr unsigned kXkMenu = 0xff67;
constexpr unsigned kXkKpEnter = 0xff8d;
constexpr unsigned kXkF1 = 0xffbe;
constexpr unsigned kXkF24 = 0xffd5;

}  // namespace

int VirtualKeyFromKeysym(unsigned keysym) {
  // Both cases of a letter give one code: 'a' (0x61) becomes 0x41, the code of 'A', so Shift and
  // Caps Lock make no difference.
  if (keysym >= 'a' && keysym <= 'z') {
    return static_cast<int>(keysym - 'a' + 'A');
  }
  if ((keysym >= 'A' && keysym <= 'Z') || (keysym >= '0' && keysym <= '9') ||
      keysym == ' ') {
    return static_cast<int>(keysym);
  }
  // Both numberings run from F1 to F24 without gaps, so the offset carries over: F5 is 0xffc2, 4
  // past kXkF1, and gives 0x70 + 4 = 0x74, kKeyF5.
  if (keysym >= kXkF1 && keysym <= kXkF24) {
    return kKeyF1 + static_cast<int>(keysym - kXkF1);
  }
  switch (keysym) {
    case kXkBackSpace:
      return kKeyBackspace;
    case kXkTab:
      return kKeyTab;
    case kXkReturn:
    case kXkKpEnter:
      return kKeyEnter;
    case kXkEscape:
      return kKeyEscape;
    case kXkLeft:
      return kKeyLeft;
    case kXkUp:
      return kKeyUp;
    case kXkRight:
      return kKeyRight;
    case kXkDown:
      return kKeyDown;
    case kXkMenu:
      return kKeyMenu;
    default:
      return kKeyUnknown;
  }
}

}  // namespace platform
