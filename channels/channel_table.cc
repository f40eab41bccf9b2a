/*
 * Finds a channel's row by binary search and narrows it to one link button's target; the free
 * functions do this on the build's own table.
 */
#include "channels/channel_table.h"

#include <algorithm>

namespace channels {

const ChannelRow* ChannelTable::Find(std::int32_t id) const {
  auto it = std::lower_bound(
      rows_.begin(), rows_.end(), id,
      [](const ChannelRow& row, std::int32_t key) { return row.id < key; });
  // lower_bound stops at the first id not below the key: with ids -7 and 15, a search for 1 lands
  // on 15, and this check rejects it.
  if (it == rows_.end() || it->id != id) {
    return nullptr;
  }
  return &*it;
}

std::optional<LinkCell> ChannelTable::FindLink(std::int32_t id,
                                               LinkColumn column) const {
  const ChannelRow* row = Find(id);
  if (!row) {
    return std::nullopt;
  }
  const StoredLinkCell& cell = row->Link(column);
  if (cell.kind != StoredLinkCell::Kind::kTarget) {
    return std::nullopt;
  }
  // The copy's address still views the row's characters.
  return cell.target;
}

const ChannelRow* FindChannel(std::int32_t id) {
  return BuildChannelTable().Find(id);
}

std::optional<LinkCell> FindLink(std::int32_t id, LinkColumn column) {
  return BuildChannelTable().FindLink(id, column);
}

std::string PopupScript(std::string_view address) {
  constexpr std::string_view kHead = "window.open('";
  constexpr std::string_view kTail =
      "','_blank','channelmode=1,resizable=yes,toolbar=no,menubar=no,"
      "titlebar=no,scrollbars=yes');";
  std::string script;
  // Reserving the exact total lets the three appends run without reallocating.
  script.reserve(kHead.size() + address.size() + kTail.size());
  script.append(kHead).append(address).append(kTail);
  return script;
}

}  // namespace channels
