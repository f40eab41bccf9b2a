#include "browser/renderer_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using browser::GraphicsFacts;

std::vector<std::string> Settings(const GraphicsFacts& facts,
                                  bool user_chose = false) {
  std::vector<std::string> made;
  for (const browser::EngineSetting& setting :
       browser::RendererSettings(facts, user_chose)) {
    made.push_back(std::string(setting.name) + "=" + setting.value);
  }
  return made;
}

TEST(RendererSettingsTest, EachMachineGetsItsSetUp) {
  const std::vector<std::string> kCompositingOff = {
      "WEBKIT_DISABLE_COMPOSITING_MODE=1"};
  const std::vector<std::string> kDmaBufOff = {
      "WEBKIT_DISABLE_DMABUF_RENDERER=1"};
  struct Case {
    const char* machine;
    GraphicsFacts facts;
    std::vector<std::string> settings;
  };
  const Case cases[] = {
      // x11, render node, software forced, nvidia
      {"X11, no GPU (llvmpipe)", {true, false, false, false}, kCompositingOff},
      {"X11, GPU but software GL asked for",
       {true, true, true, false},
       kCompositingOff},
      {"X11, GPU with a Mesa driver", {true, true, false, false}, {}},
      {"X11, NVIDIA's driver", {true, true, false, true}, kDmaBufOff},
      {"X11, NVIDIA's driver, software GL asked for",
       {true, true, true, true},
       {"WEBKIT_DISABLE_COMPOSITING_MODE=1",
        "WEBKIT_DISABLE_DMABUF_RENDERER=1"}},
      {"Wayland, no GPU (llvmpipe)",
       {false, false, false, false},
       kCompositingOff},
      {"Wayland, GPU but software GL asked for",
       {false, true, true, false},
       kCompositingOff},
      {"Wayland, GPU with a Mesa driver", {false, true, false, false}, {}},
      {"Wayland, NVIDIA's driver", {false, true, false, true}, {}},
      {"Wayland, NVIDIA's driver, software GL asked for",
       {false, true, true, true},
       kCompositingOff},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Settings(c.facts), c.settings) << c.machine;
  }
}

TEST(RendererSettingsTest, AUsersOwnChoiceWins) {
  for (const bool x11 : {true, false}) {
    EXPECT_EQ(Settings({x11, false, false, true}, /*user_chose=*/true),
              std::vector<std::string>{})
        << (x11 ? "X11" : "Wayland");
  }
}

}  // namespace
