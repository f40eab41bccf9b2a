/*
 * Checks the production channel table against a model written as id ranges with a few exceptions.
 * PopupIds and ShellIds give the keys, ExpectedCellOf gives the kind and method of a cell, and the
 * tests compare these with the stored rows and with what FindLink answers. Further tests pin
 * sample addresses, oddities that must survive in the data and the text of the pop-up script, and
 * hold the free lookup functions to the build's table. The tests only read the tables, so they can
 * run in any order.
 */
#include "channels/channel_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "channels/production_channel_table.h"

namespace channels {
namespace {

using Kind = StoredLinkCell::Kind;

// The loops over columns all use this list. A column left out would go unchecked there, though its
// total in OpensEveryCellByTheMethodOfItsIdRange would then be 0 and fail.
constexpr LinkColumn kColumns[] = {LinkColumn::kSite, LinkColumn::kRecharge,
                                   LinkColumn::kService, LinkColumn::kForum};

// Both ends belong to the range, so {88, 88} is the single id 88.
struct IdRange {
  std::int32_t first;
  std::int32_t last;
};

// Overlapping ranges merge in the set, and a range whose first id exceeds its last adds nothing.
std::set<std::int32_t> IdsOf(std::initializer_list<IdRange> ranges) {
  std::set<std::int32_t> ids;
  for (const IdRange& range : ranges) {
    for (std::int32_t id = range.first; id <= range.last; ++id) {
      ids.insert(id);
    }
  }
  return ids;
}

// The channels whose buttons open pop-ups from the launcher's page.
std::set<std::int32_t> PopupIds() {
  // These are 117 ids: 112 between 2 and 118, and five scattered ones from 887 up. The gaps at 74,
  // 87, 89, 96 and 110 are ids without a row, not channels that open in another way.
  return IdsOf({{2, 73},
                {75, 86},
                {88, 88},
                {90, 95},
                {97, 109},
                {111, 118},
                {887, 887},
                {896, 896},
                {974, 974},
                {989, 989},
                {8110, 8110}});
}

// The channels whose buttons go through the desktop's handler.
std::set<std::int32_t> ShellIds() {
  // These are 147 ids: channel 1, just below the first pop-up range, and the 146 from 119 to 264.
  return IdsOf({{1, 1}, {119, 264}});
}

// The two sets are disjoint, so the union has 117 + 147 = 264 ids, one for each row. An id put in
// both would lower that number, and ExpectedCellOf would treat it as a pop-up.
std::set<std::int32_t> ExpectedKeys() {
  std::set<std::int32_t> keys = PopupIds();
  const std::set<std::int32_t> shell = ShellIds();
  keys.insert(shell.begin(), shell.end());
  return keys;
}

// What the shipped table holds in `column` for the row `id`: the kind of the
// cell and, for a target, how it opens.
struct ExpectedCell {
  Kind kind;
  // Means something only with Kind::kTarget; the default lets the other kinds be written without a
  // method.
  OpenMethod method = OpenMethod::kPopupScript;
};

// The exceptions come first, because the id ranges alone would give them a different answer: the
// forum of 121 is kLauncherNavigation, while its other three columns fall through to kShellOpen.
// The last return does not check the id, so 74, which has no row, would get kShellOpen too. Call
// this only with ids that have rows.
ExpectedCell ExpectedCellOf(std::int32_t id, LinkColumn column) {
  if (column == LinkColumn::kService && (id == 212 || id == 228)) {
    return {Kind::kAbsent};
  }
  if (column == LinkColumn::kForum) {
    if (id == 121) {
      return {Kind::kTarget, OpenMethod::kLauncherNavigation};
    }
    if (id == 160 || id == 188) {
      return {Kind::kEmpty};
    }
    if (id == 210) {
      return {Kind::kAbsent};
    }
  }
  if (PopupIds().count(id)) {
    return {Kind::kTarget, OpenMethod::kPopupScript};
  }
  return {Kind::kTarget, OpenMethod::kShellOpen};
}

// Gathers the logins as well as the link targets, so the tests on address text cover both; empty
// and absent cells add nothing. The views own no text, so what they refer to must stay alive while
// the list is in use.
std::vector<std::string_view> AllAddresses(const ChannelTable& table) {
  std::vector<std::string_view> addresses;
  for (const ChannelRow& row : table.rows()) {
    addresses.push_back(row.login);
    for (const StoredLinkCell& cell : row.links) {
      if (cell.kind == Kind::kTarget) {
        addresses.push_back(cell.target.address);
      }
    }
  }
  return addresses;
}

TEST(ChannelTableTest, HoldsExactlyTheShippedKeys) {
  const ChannelTable& table = ProductionChannelTable();
  std::set<std::int32_t> ids;
  for (const ChannelRow& row : table.rows()) {
    ids.insert(row.id);
  }
  // The set hides duplicates, so the number of rows is checked beside it: 264 rows with 264
  // distinct ids leave no room for an id with two rows.
  EXPECT_EQ(table.rows().size(), 264u);
  EXPECT_EQ(ids, ExpectedKeys());
  // The comparison above covers these gaps only while PopupIds leaves them out. Naming them also
  // catches an edit that adds one to both the table and the model.
  for (std::int32_t missing : {74, 87, 89, 96, 110}) {
    EXPECT_EQ(ids.count(missing), 0u) << missing;
  }
}

TEST(ChannelTableTest, OpensEveryCellByTheMethodOfItsIdRange) {
  const ChannelTable& table = ProductionChannelTable();
  std::map<LinkColumn, int> targets;
  for (const ChannelRow& row : table.rows()) {
    for (LinkColumn column : kColumns) {
      const ExpectedCell expected = ExpectedCellOf(row.id, column);
      const StoredLinkCell& cell = row.Link(column);
      const int column_index = static_cast<int>(column);
      // Stops at a wrong kind, since the checks below choose their branch by the expected kind and
      // read the target on the strength of it.
      ASSERT_EQ(cell.kind, expected.kind)
          << "channel " << row.id << ", column " << column_index;
      // The same cell is fetched a second way, by id, to show that the lookup agrees with the
      // stored row.
      const std::optional<LinkCell> link = table.FindLink(row.id, column);
      if (expected.kind != Kind::kTarget) {
        EXPECT_FALSE(link.has_value())
            << "channel " << row.id << ", column " << column_index;
        continue;
      }
      ++targets[column];
      EXPECT_EQ(cell.target.method, expected.method)
          << "channel " << row.id << ", column " << column_index;
      ASSERT_TRUE(link.has_value());
      EXPECT_EQ(link->method, cell.target.method);
      EXPECT_EQ(link->address, cell.target.address);
    }
  }
  // Each of the 264 rows has a site and a recharge target. Service lacks 212 and 228, which leaves
  // 262; forum lacks 160, 188 and 210, which leaves 261.
  EXPECT_EQ(targets[LinkColumn::kSite], 264);
  EXPECT_EQ(targets[LinkColumn::kRecharge], 264);
  EXPECT_EQ(targets[LinkColumn::kService], 262);
  EXPECT_EQ(targets[LinkColumn::kForum], 261);
}

TEST(ChannelTableTest, AnswersTheSpecialChannels) {
  const ChannelTable& table = ProductionChannelTable();
  // Beside the exceptions stand ids just outside the ranges (265, 886, 8111), the gaps, and both
  // limits of the type. A lookup that dropped the sign would find 15 for -15. An empty {} leaves
  // all four methods nullopt.
  const struct {
    std::int32_t id;
    bool has_row;
    // The four columns, in button order; nullopt is "nothing happens".
    std::optional<OpenMethod> methods[4];
  } cases[] = {
      {0, false, {}},
      {15,
       true,
       {OpenMethod::kPopupScript, OpenMethod::kPopupScript,
        OpenMethod::kPopupScript, OpenMethod::kPopupScript}},
      {40,
       true,
       {OpenMethod::kPopupScript, OpenMethod::kPopupScript,
        OpenMethod::kPopupScript, OpenMethod::kPopupScript}},
      {74, false, {}},
      {87, false, {}},
      {89, false, {}},
      {96, false, {}},
      {110, false, {}},
      {1,
       true,
       {OpenMethod::kShellOpen, OpenMethod::kShellOpen, OpenMethod::kShellOpen,
        OpenMethod::kShellOpen}},
      {121,
       true,
       {OpenMethod::kShellOpen, OpenMethod::kShellOpen, OpenMethod::kShellOpen,
        OpenMethod::kLauncherNavigation}},
      {160,
       true,
       {OpenMethod::kShellOpen, OpenMethod::kShellOpen, OpenMethod::kShellOpen,
        std::nullopt}},
      {188,
       true,
       {OpenMethod::kShellOpen, OpenMethod::kShellOpen, OpenMethod::kShellOpen,
        std::nullopt}},
      {210,
       true,
       {OpenMethod::kShellOpen, OpenMethod::kShellOpen, OpenMethod::kShellOpen,
        std::nullopt}},
      {212,
       true,
       {OpenMethod::kShellOpen, OpenMethod::kShellOpen, std::nullopt,
        OpenMethod::kShellOpen}},
      {228,
       true,
       {OpenMethod::kShellOpen, OpenMethod::kShellOpen, std::nullopt,
        OpenMethod::kShellOpen}},
      {264,
       true,
       {OpenMethod::kShellOpen, OpenMethod::kShellOpen, OpenMethod::kShellOpen,
        OpenMethod::kShellOpen}},
      {265, false, {}},
      {886, false, {}},
      {974,
       true,
       {OpenMethod::kPopupScript, OpenMethod::kPopupScript,
        OpenMethod::kPopupScript, OpenMethod::kPopupScript}},
      {8110,
       true,
       {OpenMethod::kPopupScript, OpenMethod::kPopupScript,
        OpenMethod::kPopupScript, OpenMethod::kPopupScript}},
      {8111, false, {}},
      {-1, false, {}},
      {-15, false, {}},
      {std::numeric_limits<std::int32_t>::min(), false, {}},
      {std::numeric_limits<std::int32_t>::max(), false, {}},
  };
  for (const auto& c : cases) {
    const ChannelRow* row = table.Find(c.id);
    EXPECT_EQ(row != nullptr, c.has_row) << c.id;
    if (row) {
      EXPECT_EQ(row->id, c.id);
      EXPECT_FALSE(row->login.empty()) << c.id;
    }
    // Ids without a row are asked for their columns too: FindLink must answer nullopt for them,
    // just as it does for a cell without a target.
    for (LinkColumn column : kColumns) {
      // The enum's value is the index, so the columns must be numbered 0 to 3 in the order in
      // which the cases list their methods.
      const std::optional<OpenMethod>& expected =
          c.methods[static_cast<int>(column)];
      const std::optional<LinkCell> link = table.FindLink(c.id, column);
      ASSERT_EQ(link.has_value(), expected.has_value())
          << "channel " << c.id << ", column " << static_cast<int>(column);
      if (link) {
        EXPECT_EQ(link->method, *expected) << c.id;
      }
    }
  }
}

// Reads the stored cells, because FindLink cannot tell the two kinds apart: it answers nullopt for
// the forum of 160, which is empty, and for that of 210, which is absent.
TEST(ChannelTableTest, KeepsPresentButEmptyCellsApartFromAbsentOnes) {
  const ChannelTable& table = ProductionChannelTable();
  const struct {
    std::int32_t id;
    LinkColumn column;
    Kind kind;
  } cases[] = {
      {160, LinkColumn::kForum, Kind::kEmpty},
      {188, LinkColumn::kForum, Kind::kEmpty},
      {210, LinkColumn::kForum, Kind::kAbsent},
      {212, LinkColumn::kService, Kind::kAbsent},
      {228, LinkColumn::kService, Kind::kAbsent},
  };
  for (const auto& c : cases) {
    const ChannelRow* row = table.Find(c.id);
    ASSERT_NE(row, nullptr) << c.id;
    EXPECT_EQ(row->Link(c.column).kind, c.kind) << c.id;
  }
}

TEST(ChannelTableTest, GivesChannel224TheNewTabPageEverywhere) {
  for (LinkColumn column : kColumns) {
    const std::optional<LinkCell> link =
        ProductionChannelTable().FindLink(224, column);
    ASSERT_TRUE(link.has_value());
    EXPECT_EQ(link->method, OpenMethod::kShellOpen);
    EXPECT_EQ(link->address, "about:Tabs");
  }
}

TEST(ChannelTableTest, CaptionsOnlyChannel974) {
  for (const ChannelRow& row : ProductionChannelTable().rows()) {
    if (row.id == 974) {
      EXPECT_EQ(row.caption, "Vorhune");
    } else {
      // No caption differs from an empty one: a row that stored an empty text would have a value
      // and fail here.
      EXPECT_FALSE(row.caption.has_value()) << row.id;
    }
  }
}

// PopupScript sets the address between single quotes without escaping it, so an apostrophe in the
// table would end the script's string early. This test is what lets that function stay so simple.
TEST(ChannelTableTest, StoresAddressesThatNeedNoEscaping) {
  for (std::string_view address : AllAddresses(ProductionChannelTable())) {
    EXPECT_FALSE(address.empty());
    EXPECT_EQ(address.find('\''), std::string_view::npos) << address;
    for (char c : address) {
      // Printable ASCII, with the space let in because some addresses start with one. A byte above
      // 0x7F fails whether char is signed or not: as a negative number it is below 0x20, otherwise
      // it is not below 0x7F.
      EXPECT_TRUE(c >= 0x20 && c < 0x7F) << address;
    }
  }
}

// The shipped data carries the oddities the launcher must pass on untouched;
// if an edit of the table drops the last of one, these cases lose their
// meaning, so that fails here.
TEST(ChannelTableTest, KeepsMarkersAndLeadingSpaces) {
  const std::vector<std::string_view> addresses =
      AllAddresses(ProductionChannelTable());
  const auto count_if = [&](auto predicate) {
    int count = 0;
    for (std::string_view address : addresses) {
      count += predicate(address) ? 1 : 0;
    }
    return count;
  };
  for (std::string_view marker : {"{SID}", "{USER_NAME}", "$uname", "$sid"}) {
    EXPECT_GT(count_if([&](std::string_view a) {
                return a.find(marker) != std::string_view::npos;
              }),
              0)
        << marker;
  }
  // Only the end of the address counts here; the same parameter with a value after it, as in
  // pay.php?uname=$uname&sid=$sid, would not match.
  for (std::string_view ending : {"username=", "uname=", "userid="}) {
    EXPECT_GT(count_if([&](std::string_view a) { return a.ends_with(ending); }),
              0)
        << ending;
  }
  EXPECT_GT(count_if([](std::string_view a) { return a.starts_with(' '); }), 0);
  EXPECT_GT(
      count_if([](std::string_view a) { return a.starts_with("https://"); }),
      0);
}

TEST(ChannelTableTest, StoresExactAddresses) {
  // The space before the site addresses of 58 and 143 is part of the data, so trimming them fails
  // here. The rows cover all three ways of opening and one address that is not http.
  const struct {
    std::int32_t id;
    LinkColumn column;
    OpenMethod method;
    std::string_view address;
  } cases[] = {
      {15, LinkColumn::kRecharge, OpenMethod::kPopupScript,
       "http://pay.samni.example/recharge.php?game=zerikath&sid={SID}"},
      {12, LinkColumn::kRecharge, OpenMethod::kPopupScript,
       "http://pay.dargrogro.example.org/"
       "recharge.php?username={USER_NAME}&sid={SID}"},
      {58, LinkColumn::kSite, OpenMethod::kPopupScript,
       " http://zk.tekpix.example.com/index.html"},
      {58, LinkColumn::kRecharge, OpenMethod::kPopupScript,
       "http://pay.tekpix.example.com/pay.php?uname=$uname&sid=$sid"},
      {33, LinkColumn::kService, OpenMethod::kPopupScript,
       "chatapp://message/?uin=800012345&site=zk&menu=yes"},
      {143, LinkColumn::kSite, OpenMethod::kShellOpen,
       " http://zk.kirsamlo.example.org/index.html"},
      {121, LinkColumn::kForum, OpenMethod::kLauncherNavigation,
       "http://bbs.torpeltor.example.com/forum.php?gid=zk"},
  };
  for (const auto& c : cases) {
    const std::optional<LinkCell> link =
        ProductionChannelTable().FindLink(c.id, c.column);
    ASSERT_TRUE(link.has_value()) << c.id;
    EXPECT_EQ(link->method, c.method) << c.id;
    EXPECT_EQ(link->address, c.address) << c.id;
  }
  // The login is no link column, so it is read from the row itself.
  const ChannelRow* row = ProductionChannelTable().Find(15);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->login, "http://zk.samni.example/login.html");
}

TEST(ChannelTableTest, SharesAddressesBetweenKeys) {
  // Keeps a set of ids for each address, so a row that repeats an address in several of its own
  // columns counts once and does not pass for sharing.
  std::map<std::string_view, std::set<std::int32_t>> keys_by_address;
  for (const ChannelRow& row : ProductionChannelTable().rows()) {
    for (const StoredLinkCell& cell : row.links) {
      // The new-tab page is left out, so rows that have only that page in common cannot satisfy
      // the test.
      if (cell.kind == Kind::kTarget && cell.target.address != "about:Tabs") {
        keys_by_address[cell.target.address].insert(row.id);
      }
    }
  }
  int shared = 0;
  for (const auto& [address, keys] : keys_by_address) {
    shared += keys.size() > 1 ? 1 : 0;
  }
  EXPECT_GT(shared, 0);
}

TEST(ChannelTableTest, BuildsThePopupScriptAroundTheAddressUnchanged) {
  // The leading space and markers such as {SID} and $uname must reach the script as they are;
  // nothing is trimmed, filled in or encoded on the way.
  const struct {
    std::string_view address;
    std::string_view script;
  } cases[] = {
      {"http://zk.example.com/",
       "window.open('http://zk.example.com/','_blank','channelmode=1,"
       "resizable=yes,toolbar=no,menubar=no,titlebar=no,scrollbars=yes');"},
      {" http://pay.example.net/p?sid={SID}&u=$uname&username=",
       "window.open(' http://pay.example.net/p?sid={SID}&u=$uname&username=',"
       "'_blank','channelmode=1,resizable=yes,toolbar=no,menubar=no,"
       "titlebar=no,scrollbars=yes');"},
      {"chatapp://message/?uin=1",
       "window.open('chatapp://message/?uin=1','_blank','channelmode=1,"
       "resizable=yes,toolbar=no,menubar=no,titlebar=no,scrollbars=yes');"},
      {"",
       "window.open('','_blank','channelmode=1,resizable=yes,toolbar=no,"
       "menubar=no,titlebar=no,scrollbars=yes');"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PopupScript(c.address), c.script);
  }
}

TEST(ChannelTableTest, LooksUpInTheBuildTable) {
  const ChannelTable& table = BuildChannelTable();
  // With no rows the loop below would pass without checking anything.
  ASSERT_FALSE(table.rows().empty());
  for (const ChannelRow& row : table.rows()) {
    // Compares pointers: FindChannel must hand out the table's own row, and an equal copy would
    // fail.
    EXPECT_EQ(FindChannel(row.id), &row);
    for (LinkColumn column : kColumns) {
      const std::optional<LinkCell> expected = table.FindLink(row.id, column);
      const std::optional<LinkCell> link = FindLink(row.id, column);
      ASSERT_EQ(link.has_value(), expected.has_value()) << row.id;
      if (link) {
        EXPECT_EQ(link->method, expected->method);
        // Equal data pointers show that both lookups refer to the same stored text, not merely to
        // equal text.
        EXPECT_EQ(link->address.data(), expected->address.data());
      }
    }
  }
  // The generator refuses a row for 0: it is the address-box mode.
  EXPECT_EQ(FindChannel(0), nullptr);
  for (LinkColumn column : kColumns) {
    EXPECT_FALSE(FindLink(0, column).has_value());
  }
}

}  // namespace
}  // namespace channels
