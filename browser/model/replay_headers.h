#ifndef BROWSER_MODEL_REPLAY_HEADERS_H_
#define BROWSER_MODEL_REPLAY_HEADERS_H_

#include <string_view>

namespace browser {

// Whether a header handed to Navigate may be put on the request as it is.
// Headers that describe the body or the connection belong to the engine,
// which sets them from the body it really sends; so do those that say who
// sends the request (Origin, Referer, Sec-Fetch-*) and the cookies that go
// with it, which the engine sets from the page the request comes from.
bool IsReplayableHeader(std::string_view name);

// The message that hands the web-process extension the headers for the next
// request to an address: (address, [(name, value), ...]). Both sides of the
// process boundary read it from here, so they cannot drift apart.
inline constexpr char kReplayHeadersMessage[] = "zerikath.replay-headers";
inline constexpr char kReplayHeadersFormat[] = "(sa(ss))";

}  // namespace browser

#endif  // BROWSER_MODEL_REPLAY_HEADERS_H_
