#ifndef BROWSER_REPLAY_HEADERS_MESSAGE_H_
#define BROWSER_REPLAY_HEADERS_MESSAGE_H_

namespace browser {

// The message that hands the web-process extension the headers for the next
// request to an address: (address, [(name, value), ...]). Both sides of the
// process boundary read it from here, so they cannot drift apart.
inline constexpr char kReplayHeadersMessage[] = "zerikath.replay-headers";
inline constexpr char kReplayHeadersFormat[] = "(sa(ss))";

}  // namespace browser

#endif  // BROWSER_REPLAY_HEADERS_MESSAGE_H_
