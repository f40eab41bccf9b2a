#ifndef CHANNELS_TESTDATA_FIXTURE_CHANNEL_TABLE_H_
#define CHANNELS_TESTDATA_FIXTURE_CHANNEL_TABLE_H_

#include "channels/channel_table.h"

namespace channels {

// The table of channels/testdata/accepted_loopback.tsv.
const ChannelTable& FixtureChannelTable();

}  // namespace channels

#endif  // CHANNELS_TESTDATA_FIXTURE_CHANNEL_TABLE_H_
