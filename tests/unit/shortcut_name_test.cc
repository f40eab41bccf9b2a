/*
 * Checks how a shortcut's name comes from the program's path and a channel number. The path's last
 * part is cut to 200 characters and then loses one trailing ".exe"; channel 116 skips all that for
 * a fixed name.
 */
#include "launcher/shortcut_name.h"

#include <gtest/gtest.h>

#include <string>

namespace launcher {
namespace {

TEST(ShortcutNameTest, FileNameLessAWindowsExtension) {
  const std::string long_name(250, 'x');
  // Each of these 210 characters takes three bytes in UTF-8, so the expected 200 characters are
  // the first 600 bytes.
  const std::string long_cjk = [] {
    std::string name;
    for (int i = 0; i < 210; ++i) {
      name += "游";
    }
    return name;
  }();
  struct Case {
    std::string path;
    std::int32_t channel;
    std::string name;
  };
  // The extension matches in lower case alone. With 196 letters, ".exe" ends exactly at character
  // 200 and is removed; with 197, the cut leaves ".ex", which is no longer the extension and
  // stays.
  const Case cases[] = {
      {"/usr/bin/zerikath", 15, "zerikath"},
      {"/opt/games/Zerikath.exe", 15, "Zerikath"},
      {"/opt/games/zerikath.exe.exe", 15, "zerikath.exe"},
      {"/opt/games/zerikath.EXE", 15, "zerikath.EXE"},
      {"/opt/games/zeri", 15, "zeri"},
      {"/opt/games/.exe", 15, ""},
      {"/opt/game.exe/zerikath", 15, "zerikath"},
      {"/home/p/桌面/游戏 客户端", 15, "游戏 客户端"},
      {"zerikath-loopback", 15, "zerikath-loopback"},
      // The cut comes first, counted in characters.
      {"/opt/" + long_name, 15, std::string(200, 'x')},
      {"/opt/" + std::string(196, 'x') + ".exe", 15, std::string(196, 'x')},
      {"/opt/" + std::string(197, 'x') + ".exe", 15,
       std::string(197, 'x') + ".ex"},
      {"/opt/" + long_cjk, 15, long_cjk.substr(0, 600)},
      // Channel 116 names it after the game, whatever the file is called.
      {"/usr/bin/zerikath", 116, "Zerikath"},
      {"/opt/Client.exe", 116, "Zerikath"},
      {"/opt/Client.exe", 117, "Client"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShortcutName(c.path, c.channel), c.name)
        << c.path << " " << c.channel;
  }
}

}  // namespace
}  // namespace launcher
