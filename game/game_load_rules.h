#ifndef GAME_GAME_LOAD_RULES_H_
#define GAME_GAME_LOAD_RULES_H_

#include <cstdint>
#include <string_view>

namespace game {

// The two ways the launcher hands the game over: with the whole intercepted
// request, or with the address alone.
enum class LoadEntry { kRequest, kAddress };

// What a load does to the game window besides navigating. Every entry only
// adds: a load never shows again what an earlier one hid.
struct LoadAdjustments {
  bool maximise = false;
  bool hide_page_title = false;
  // The menus take traditional-character captions.
  bool traditional_captions = false;
  bool hide_clean_cache = false;
  // The logo panel is cut to the logo's width, so no page title shows.
  bool narrow_logo_panel = false;

  bool operator==(const LoadAdjustments&) const = default;
};

// The address options ("windowsize=max", "titlemode=hide", found anywhere in
// the address with their letter case) and the adjustments of the channel.
LoadAdjustments AdjustmentsFor(std::int32_t channel_id,
                               std::string_view address,
                               LoadEntry entry);

// The logo panel's width once narrowed: the logo's own.
inline constexpr int kNarrowLogoPanelWidth = 146;

// Whether refreshing the page at `location` loads it again; a blank page is
// left alone, wherever "about:blank" appears in its address.
bool RefreshesLocation(std::string_view location);

}  // namespace game

#endif  // GAME_GAME_LOAD_RULES_H_
