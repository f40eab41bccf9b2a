/*
 * Pure decisions for the launcher: what a pressed point does, which messages are dropped and which
 * channels get a desktop entry. The answers depend on the arguments and constants alone.
 */
#include "launcher/launcher_rules.h"

#include <algorithm>
#include <array>

#include "platform/virtual_key.h"

namespace launcher {

using platform::HitCode;

namespace {

constexpr std::array<std::int32_t, 2> kChannelsWithoutDesktopEntry = {40, 134};

}  // namespace

std::optional<HitCode> LauncherHitTest(int x,
                                       int y,
                                       const platform::Rect& window) {
  const int right = window.left + window.width;
  const int bottom = window.top + window.height;
  const bool right_band = x >= right - 2;
  const bool bottom_band = y >= bottom - 2;
  // The corner lies in both bands, so it has to be tested before either. With left 100 and width
  // 300 the right band starts at x = 398; neither band has an outer limit, so points past those
  // edges get a resize code too.
  if (right_band && bottom_band) {
    return HitCode::kBottomRight;
  }
  if (right_band) {
    return HitCode::kRight;
  }
  if (bottom_band) {
    return HitCode::kBottom;
  }
  if (x >= window.left && x <= right && y >= window.top && y <= bottom) {
    return HitCode::kCaption;
  }
  return std::nullopt;
}

bool LauncherDropsMessage(const platform::Message& message,
                          bool target_inside_page) {
  using Kind = platform::Message::Kind;
  // Kinds without a case end at the final false and are let through.
  switch (message.kind) {
    case Kind::kKeyDown:
      return message.control_down && message.key == 'N';
    case Kind::kRightButtonDown:
    case Kind::kRightButtonDoubleClick:
    case Kind::kContextMenu:
      return target_inside_page;
  }
  return false;
}

bool MakesDesktopEntry(std::int32_t channel_id) {
  return std::find(kChannelsWithoutDesktopEntry.begin(),
                   kChannelsWithoutDesktopEntry.end(),
                   channel_id) == kChannelsWithoutDesktopEntry.end();
}

}  // namespace launcher
