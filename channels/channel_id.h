#ifndef CHANNELS_CHANNEL_ID_H_
#define CHANNELS_CHANNEL_ID_H_

#include <cstdint>

namespace channels {

// The distribution channel this executable is built for, chosen where it is
// linked, as its channel table is.
extern const std::int32_t kBuildChannelId;

}  // namespace channels

#endif  // CHANNELS_CHANNEL_ID_H_
