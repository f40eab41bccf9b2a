/*
 * Checks how the channel number, the address and the way a load was started decide the adjustments
 * to the game window, and which locations a refresh acts on. The address options are found by
 * plain text search, not by parsing the query. Channel rules are then combined with them: they can
 * switch an adjustment on without the option, and for some channels they override what the entry
 * would do to the clean-cache item.
 */
#include "game/game_load_rules.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Short names keep the rows of the table below readable.
constexpr LoadEntry kRequest = LoadEntry::kRequest;
constexpr LoadEntry kAddress = LoadEntry::kAddress;

TEST(GameLoadRulesTest, OptionsAndChannelAdjustments) {
  struct Case {
    std::int32_t channel;
    const char* address;
    LoadEntry entry;
    LoadAdjustments expected;
  };
  // The first address has neither option and the second has both, in the opposite order to the
  // fields they set.
  constexpr char kPlain[] = "http://game.example.com/play?server=3";
  constexpr char kBoth[] =
      "http://game.example.com/play?titlemode=hide&x=1&windowsize=max";
  // Field order: maximise, hide page title, traditional captions, hide clean
  // cache, narrow logo panel.
  const Case cases[] = {
      {15, kPlain, kRequest, {false, false, false, false, false}},
      {15, kPlain, kAddress, {false, false, false, true, false}},
      {15,
       "http://g.example.com/?windowsize=max",
       kRequest,
       {true, false, false, false, false}},
      {15,
       "http://g.example.com/?titlemode=hide",
       kRequest,
       {false, true, false, false, false}},
      // Either order, anywhere, even inside another parameter's value.
      {15, kBoth, kRequest, {true, true, false, false, false}},
      {15,
       "http://g.example.com/?next=a%3Fwindowsize=max&titlemode=hidex",
       kRequest,
       {true, true, false, false, false}},
      // Letter case counts.
      {15,
       "http://g.example.com/?WindowSize=max&titlemode=Hide",
       kRequest,
       {false, false, false, false, false}},
      // Channel 6 is maximised without a title and reads no options.
      {6, kPlain, kRequest, {true, true, false, false, false}},
      {6, kBoth, kAddress, {true, true, false, true, false}},
      // Channel 974 keeps its clean-cache item through both entries.
      {974, kPlain, kRequest, {false, false, true, false, false}},
      {974, kPlain, kAddress, {false, false, true, false, false}},
      {974, kBoth, kAddress, {true, true, true, false, false}},
      // Channels 887 and 896 lose it through both entries.
      {887, kPlain, kRequest, {false, false, false, true, false}},
      {896, kPlain, kRequest, {false, false, false, true, false}},
      {887, kPlain, kAddress, {false, false, false, true, false}},
      // The fourteen narrow-logo channels.
      {205, kPlain, kRequest, {false, true, false, false, true}},
      {71,
       "http://g.example.com/?windowsize=max",
       kAddress,
       {true, true, false, true, true}},
      {264, kPlain, kRequest, {false, true, false, false, true}},
      {263, kPlain, kRequest, {false, false, false, false, false}},
  };
  // Adjustments are compared whole, so a row also fails when a channel changes a field it should
  // leave alone. For channel 71 with windowsize=max through the address, four fields are true: the
  // option maximises, the channel hides the title and narrows the logo, and the entry hides the
  // clean-cache item.
  for (const Case& c : cases) {
    EXPECT_EQ(AdjustmentsFor(c.channel, c.address, c.entry), c.expected)
        << "channel " << c.channel << " " << c.address << " through "
        << (c.entry == kRequest ? "the request" : "the address");
  }
}

TEST(GameLoadRulesTest, AllFourteenNarrowLogoChannels) {
  // The address has no options and the entry is the request, so both flags can come from the
  // channel alone. A channel added to the rule needs adding here too, as the list is written out
  // by hand.
  for (const std::int32_t channel :
       {71, 135, 152, 205, 214, 218, 222, 244, 245, 247, 248, 256, 258, 264}) {
    const LoadAdjustments adjustments =
        AdjustmentsFor(channel, "http://g.example.com/", kRequest);
    EXPECT_TRUE(adjustments.narrow_logo_panel) << channel;
    EXPECT_TRUE(adjustments.hide_page_title) << channel;
  }
}

TEST(GameLoadRulesTest, RefreshSkipsBlankPages) {
  struct Case {
    const char* location;
    bool refreshes;
  };
  // The text about:blank stops a refresh wherever it stands in the location, even as a parameter's
  // value, and its letter case counts, so ABOUT:BLANK still refreshes. An empty location does not
  // contain it and refreshes as well.
  const Case cases[] = {
      {"http://game.example.com/play?server=3", true},
      {"about:blank", false},
      {"http://game.example.com/play?back=about:blank", false},
      {"about:srcdoc", true},
      {"ABOUT:BLANK", true},
      {"", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RefreshesLocation(c.location), c.refreshes) << c.location;
  }
}

}  // namespace
}  // namespace game
