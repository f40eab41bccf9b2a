#ifndef BROWSER_MODEL_REPLAY_PAGE_H_
#define BROWSER_MODEL_REPLAY_PAGE_H_

#include <string>
#include <string_view>

#include "browser/model/form_encoding.h"

namespace browser {

// An HTML page with a form that, submitted, sends `form` as a POST to
// `action` with the same encoding, in the same text encoding.
std::string BuildReplayPage(std::string_view action, const DecodedForm& form);

// The address the replay page of a form that `sender` sent is loaded as, so
// that the engine sends its form as it would from the sender's page: with
// that page's origin and referrer, and the cookies its site may send. A
// sender that is no web page (or none at all) gives a blank page, from
// which a form goes as from no site (its origin "null", no referrer).
std::string ReplayBase(std::string_view sender);

}  // namespace browser

#endif  // BROWSER_MODEL_REPLAY_PAGE_H_
