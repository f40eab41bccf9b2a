#ifndef PLATFORM_VIRTUAL_KEY_H_
#define PLATFORM_VIRTUAL_KEY_H_

namespace platform {

// Layout-independent key codes the windows' key handling is written in. They
// keep the classic desktop numbering (letters are their capital ASCII code).
enum VirtualKey : int {
  kKeyUnknown = 0,
  kKeyBackspace = 8,
  kKeyTab = 9,
  kKeyEnter = 13,
  kKeyEscape = 27,
  kKeySpace = 32,
  kKeyLeft = 37,
  kKeyUp = 38,
  kKeyRight = 39,
  kKeyDown = 40,
  kKeyMenu = 0x5D,
  kKeyF1 = 0x70,
  kKeyF5 = 0x74,
  kKeyF9 = 0x78,
  kKeyF10 = 0x79,
  kKeyF11 = 0x7A,
  kKeyF12 = 0x7B,
  kKeyF24 = 0x87,
};

// Maps an X keysym value (as GDK reports it) to its virtual key.
int VirtualKeyFromKeysym(unsigned keysym);

}  // namespace platform

#endif  // PLATFORM_VIRTUAL_KEY_H_
