#ifndef PLATFORM_TIMING_MARKS_H_
#define PLATFORM_TIMING_MARKS_H_

#include <string>
#include <string_view>

namespace platform {

// Marks along a path the benchmarks break down into its steps (the
// hand-off). With ZERIKATH_TIMING_MARKS naming a file, each mark adds the
// line "MICROSECONDS NAME DETAIL" to it, in microseconds of the monotonic
// clock, which the benchmark's own process reads too. Without it a mark
// costs one test of a flag. The detail is a word or an address, written as
// AddressForTimingMark gives it.
void TimingMark(std::string_view name, std::string_view detail = {});

// `address` without what may carry a player's session or password: its
// query, its fragment and any user name and password, in an address nested
// in it too (a hand-off address holds the game's). Anything else is kept.
std::string AddressForTimingMark(std::string_view address);

}  // namespace platform

#endif  // PLATFORM_TIMING_MARKS_H_
