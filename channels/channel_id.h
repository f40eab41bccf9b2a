#ifndef CHANNELS_CHANNEL_ID_H_
#define CHANNELS_CHANNEL_ID_H_

#include <cstdint>

namespace channels {

// The distribution channel this executable is built for.
inline constexpr std::int32_t kBuildChannelId = ZERIKATH_CHANNEL_ID;

}  // namespace channels

#endif  // CHANNELS_CHANNEL_ID_H_
