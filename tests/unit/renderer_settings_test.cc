/*
 * Checks how facts about a machine's graphics turn into engine settings and into the decision to
 * offer WebGL. RendererSettings is tested through a helper that flattens its result to text, so a
 * row can be compared as a list of strings. For WebGL the player's word is first parsed from text
 * and then, in a separate table, weighed against the facts.
 */
#include "browser/model/renderer_settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using browser::GraphicsFacts;

// Flattens the settings to "name=value" strings, in the order they were made. The comparison is of
// whole lists, so an extra setting or a changed order fails as well as a missing one.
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
  // Compositing goes off when there is no render node or software GL is forced, on X11 and Wayland
  // alike. The DMA-BUF renderer goes off for NVIDIA's driver on X11 but not on Wayland. The two
  // rules are independent, so X11 with NVIDIA and forced software gets both settings. The
  // processor count is left at its default here.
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
    // With no render node, both platforms would otherwise have compositing turned off, so an empty
    // list shows that the user's choice suppresses it.
    EXPECT_EQ(Settings({x11, false, false, true}, /*user_chose=*/true),
              std::vector<std::string>{})
        << (x11 ? "X11" : "Wayland");
  }
}

}  // namespace

TEST(RendererSettingsTest, ThePlayersWordOnWebGl) {
  struct Case {
    const char* value;
    std::optional<bool> choice;
  };
  // Just the exact texts "1" and "0" count as a choice. A null pointer stands for an unset
  // variable, and it gives the same result as an empty or unknown text: no choice.
  const Case cases[] = {
      {nullptr, std::nullopt}, {"1", true},           {"0", false},
      {"", std::nullopt},      {"yes", std::nullopt}, {"true", std::nullopt},
      {" 1", std::nullopt},    {"10", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(browser::PlayerWebGlChoice(c.value), c.choice)
        << (c.value ? c.value : "(unset)");
  }
}

// The engine's renderer variables a player may set are no input here: they
// leave the WebGL choice as it is.
TEST(RendererSettingsTest, TheGameViewOffersWebGlWhereItPays) {
  struct Case {
    const char* machine;
    GraphicsFacts facts;
    std::optional<bool> player_choice;
    bool offered;
  };
  // An empty choice leaves the decision to the machine. A usable GPU is enough even with 2
  // processors. Without a GPU, 3 processors are too few and 4 suffice. Forced software GL cancels
  // the GPU's advantage, so that row with 2 processors is refused. A choice by the player
  // overrides both outcomes.
  const Case cases[] = {
      // x11, render node, software forced, nvidia, processors
      {"X11, GPU with a Mesa driver", {true, true, false, false, 2}, {}, true},
      {"Wayland, NVIDIA's driver", {false, true, false, true, 2}, {}, true},
      {"X11, no GPU, 2 processors", {true, false, false, false, 2}, {}, false},
      {"Wayland, no GPU, 3 processors",
       {false, false, false, false, 3},
       {},
       false},
      {"X11, no GPU, 4 processors", {true, false, false, false, 4}, {}, true},
      {"Wayland, no GPU, 15 processors",
       {false, false, false, false, 15},
       {},
       true},
      {"X11, GPU but software GL asked for, 2 processors",
       {true, true, true, false, 2},
       {},
       false},
      {"no GPU, 2 processors, the player offers it",
       {true, false, false, false, 2},
       true,
       true},
      {"GPU, the player refuses it",
       {true, true, false, false, 8},
       false,
       false},
      {"no GPU, 15 processors, the player refuses it",
       {false, false, false, false, 15},
       false,
       false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(browser::GameViewOffersWebGl(c.facts, c.player_choice), c.offered)
        << c.machine;
  }
}
