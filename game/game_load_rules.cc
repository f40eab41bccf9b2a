/*
 * Builds a load's window adjustments from flags that start false, in three steps over the channel,
 * the address and the entry, and tells by substring search whether a location is loaded again.
 */
#include "game/game_load_rules.h"

#include <algorithm>
#include <array>

namespace game {

namespace {

constexpr std::int32_t kMaximisedChannel = 6;
constexpr std::int32_t kTraditionalChannel = 974;
// Through the request entry these channels have no clean-cache item; through
// the address entry only the traditional-character channel keeps it.
constexpr std::array<std::int32_t, 2> kNoCleanCacheOnRequest = {887, 896};
constexpr std::array<std::int32_t, 14> kNarrowLogoChannels = {
    71, 135, 152, 205, 214, 218, 222, 244, 245, 247, 248, 256, 258, 264};

template <std::size_t N>
bool OneOf(std::int32_t id, const std::array<std::int32_t, N>& ids) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

LoadAdjustments AdjustmentsFor(std::int32_t channel_id,
                               std::string_view address,
                               LoadEntry entry) {
  LoadAdjustments adjustments;
  // For this channel the address is not searched: both flags are set whatever it says.
  if (channel_id == kMaximisedChannel) {
    adjustments.hide_page_title = true;
    adjustments.maximise = true;
  } else {
    adjustments.maximise =
        address.find("windowsize=max") != std::string_view::npos;
    adjustments.hide_page_title =
        address.find("titlemode=hide") != std::string_view::npos;
  }
  // For 974 hide_clean_cache stays false, whichever entry was used.
  if (channel_id == kTraditionalChannel) {
    adjustments.traditional_captions = true;
  } else {
    adjustments.hide_clean_cache = entry == LoadEntry::kAddress ||
                                   OneOf(channel_id, kNoCleanCacheOnRequest);
  }
  // Runs last and only sets flags, so channel 71 hides the title even without titlemode=hide in
  // the address.
  if (OneOf(channel_id, kNarrowLogoChannels)) {
    adjustments.hide_page_title = true;
    adjustments.narrow_logo_panel = true;
  }
  return adjustments;
}

bool RefreshesLocation(std::string_view location) {
  // An empty location counts as refreshable, since the search finds nothing in it.
  return location.find("about:blank") == std::string_view::npos;
}

}  // namespace game
