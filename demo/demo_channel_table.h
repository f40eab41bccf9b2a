#ifndef DEMO_DEMO_CHANNEL_TABLE_H_
#define DEMO_DEMO_CHANNEL_TABLE_H_

#include "channels/channel_table.h"

namespace channels {

// The table of demo/demo_channels.tsv, which the demo client serves.
const ChannelTable& DemoChannelTable();

}  // namespace channels

#endif  // DEMO_DEMO_CHANNEL_TABLE_H_
