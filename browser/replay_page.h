#ifndef BROWSER_REPLAY_PAGE_H_
#define BROWSER_REPLAY_PAGE_H_

#include <string>
#include <string_view>

#include "browser/form_encoding.h"

namespace browser {

// An HTML page with a form that, submitted, sends `form` as a POST to
// `action` with the same encoding, in the same text encoding.
std::string BuildReplayPage(std::string_view action, const DecodedForm& form);

}  // namespace browser

#endif  // BROWSER_REPLAY_PAGE_H_
