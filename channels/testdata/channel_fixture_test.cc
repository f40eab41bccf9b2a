/*
 * Checks that the generated fixture table gives back its rows unaltered, in order and searchable.
 * The tests read it through both the row lookup and the link lookup, since the second hides the
 * difference between an empty and an absent cell. Row lookups are checked with ASSERT_NE, which
 * ends the test before a null row is dereferenced.
 */
#include "channels/testdata/fixture_channel_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace channels {
namespace {

using Kind = StoredLinkCell::Kind;

TEST(ChannelFixtureTest, KeepsAddressesByteForByte) {
  const ChannelTable& table = FixtureChannelTable();
  const ChannelRow* row = table.Find(15);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->login, "http://127.0.0.1:8080/login.html");
  EXPECT_FALSE(row->caption.has_value());

  // The recharge address keeps its leading space because the parser splits method from address at
  // the first space only; the service address holds double quotes and a backslash, which the
  // generator has to escape in its C++ literal.
  const struct {
    LinkColumn column;
    OpenMethod method;
    const char* address;
  } cases[] = {
      {LinkColumn::kSite, OpenMethod::kPopupScript,
       "http://127.0.0.1:8080/site.html"},
      {LinkColumn::kRecharge, OpenMethod::kPopupScript,
       " http://127.0.0.1:8080/pay.html?username="},
      {LinkColumn::kService, OpenMethod::kShellOpen,
       "http://127.0.0.1:8080/kefu?sid={SID}&\"x\"=\\"},
      {LinkColumn::kForum, OpenMethod::kLauncherNavigation,
       "http://127.0.0.1:8080/forum.html"},
  };
  for (const auto& c : cases) {
    const std::optional<LinkCell> cell = table.FindLink(15, c.column);
    ASSERT_TRUE(cell.has_value()) << c.address;
    EXPECT_EQ(cell->method, c.method) << c.address;
    EXPECT_EQ(cell->address, c.address);
  }
}

TEST(ChannelFixtureTest, SortsRowsWhateverTheFileOrder) {
  const ChannelTable& table = FixtureChannelTable();
  ASSERT_EQ(table.rows().size(), 4u);
  // Strict order also rules out duplicate ids, and the binary search in Find depends on it.
  for (std::size_t i = 1; i < table.rows().size(); ++i) {
    EXPECT_LT(table.rows()[i - 1].id, table.rows()[i].id);
  }
  const struct {
    std::int32_t id;
    const char* login;
  } cases[] = {
      {-7, " http://127.0.0.1:8080/other.html"},
      {std::numeric_limits<std::int32_t>::max(),
       "http://127.0.0.1:8080/max.html"},
      {std::numeric_limits<std::int32_t>::min(),
       "http://127.0.0.1:8080/min.html"},
  };
  for (const auto& c : cases) {
    const ChannelRow* row = table.Find(c.id);
    ASSERT_NE(row, nullptr) << c.id;
    EXPECT_EQ(row->login, c.login);
  }
  // None has a row: -8 lands on -7, 0 and 1 land on 15, and 16 lands on the largest id, so each
  // fails Find's id comparison.
  for (std::int32_t id : {0, 1, -8, 16}) {
    EXPECT_EQ(table.Find(id), nullptr) << id;
  }
}

TEST(ChannelFixtureTest, KeepsEmptyAndAbsentCellsApart) {
  const ChannelRow* row = FixtureChannelTable().Find(-7);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->caption, "Caption with spaces");
  EXPECT_EQ(row->Link(LinkColumn::kSite).kind, Kind::kAbsent);
  EXPECT_EQ(row->Link(LinkColumn::kRecharge).kind, Kind::kEmpty);
  EXPECT_EQ(row->Link(LinkColumn::kService).kind, Kind::kAbsent);
  EXPECT_EQ(row->Link(LinkColumn::kForum).kind, Kind::kTarget);
  // Both kinds give no link here, so only the stored cells read above tell them apart.
  EXPECT_FALSE(FixtureChannelTable().FindLink(-7, LinkColumn::kSite));
  EXPECT_FALSE(FixtureChannelTable().FindLink(-7, LinkColumn::kRecharge));
}

}  // namespace
}  // namespace channels
