#ifndef CHANNELS_PRODUCTION_CHANNEL_TABLE_H_
#define CHANNELS_PRODUCTION_CHANNEL_TABLE_H_

#include "channels/channel_table.h"

namespace channels {

// The table of channels/channels.tsv, compiled in even when the build was
// configured with another table (the demo and the end-to-end builds are), so
// that tests can hold the shipped data to its fixed shape. The launcher uses
// BuildChannelTable() instead.
const ChannelTable& ProductionChannelTable();

}  // namespace channels

#endif  // CHANNELS_PRODUCTION_CHANNEL_TABLE_H_
