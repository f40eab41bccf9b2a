#ifndef CHANNELS_CHANNEL_TABLE_H_
#define CHANNELS_CHANNEL_TABLE_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace channels {

// The four link buttons of the launcher, each reading one column.
enum class LinkColumn { kSite, kRecharge, kService, kForum };

inline constexpr std::size_t kLinkColumnCount = 4;

enum class OpenMethod {
  // A window.open script run in the launcher's current page.
  kPopupScript,
  // The desktop's default handler for the address's scheme.
  kShellOpen,
  // A navigation of the launcher's own browser.
  kLauncherNavigation,
};

// What a click on a link button acts on.
struct LinkCell {
  OpenMethod method;
  std::string_view address;
};

// A link cell as the table stores it. Absent and empty cells both leave a
// click without effect; the table keeps them apart only so that it says what
// its source file says.
struct StoredLinkCell {
  enum class Kind { kAbsent, kEmpty, kTarget };

  Kind kind = Kind::kAbsent;
  // Meaningful only for kTarget.
  LinkCell target = {OpenMethod::kPopupScript, {}};
};

struct ChannelRow {
  std::int32_t id;
  // Always opened by navigating the launcher's browser.
  std::string_view login;
  std::optional<std::string_view> caption;
  // Indexed by LinkColumn.
  std::array<StoredLinkCell, kLinkColumnCount> links;

  const StoredLinkCell& Link(LinkColumn column) const {
    return links[static_cast<std::size_t>(column)];
  }
};

// A read-only view of generated rows, sorted by id without duplicates.
class ChannelTable {
 public:
  constexpr explicit ChannelTable(std::span<const ChannelRow> rows)
      : rows_(rows) {}

  // Returns nullptr for an id without a row, which is not an error: the
  // launcher then loads no log-in page and its link buttons do nothing.
  const ChannelRow* Find(std::int32_t id) const;

  // Returns nothing when the id has no row or the cell is absent or empty.
  std::optional<LinkCell> FindLink(std::int32_t id, LinkColumn column) const;

  std::span<const ChannelRow> rows() const { return rows_; }

 private:
  std::span<const ChannelRow> rows_;
};

// The table this build was configured with (ZERIKATH_CHANNEL_TABLE), compiled
// in by the table generator.
const ChannelTable& BuildChannelTable();

// Lookups in BuildChannelTable().
const ChannelRow* FindChannel(std::int32_t id);
std::optional<LinkCell> FindLink(std::int32_t id, LinkColumn column);

// The script that opens `address` in a new browser window. The address goes
// between the quotes unchanged: the table generator rejects any address that
// could end the string literal or change its meaning.
std::string PopupScript(std::string_view address);

}  // namespace channels

#endif  // CHANNELS_CHANNEL_TABLE_H_
