#include "platform/virtual_key.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(VirtualKeyTest, MapsKeysymsTheWindowsActOn) {
  const struct {
    unsigned keysym;
    int key;
  } cases[] = {
      {'n', 'N'},           {'N', 'N'},
      {'7', '7'},           {0xffbe, kKeyF1},
      {0xffc2, kKeyF5},     {0xffc6, kKeyF9},
      {0xff0d, kKeyEnter},  {0xff8d, kKeyEnter},
      {0xff1b, kKeyEscape}, {0xff08, kKeyBackspace},
      {0xff51, kKeyLeft},   {0xff53, kKeyRight},
      {0xff67, kKeyMenu},   {0x4e4, kKeyUnknown},  // a Cyrillic letter
  };
  for (const auto& c : cases) {
    EXPECT_EQ(VirtualKeyFromKeysym(c.keysym), c.key) << std::hex << c.keysym;
  }
}

}  // namespace
}  // namespace platform
