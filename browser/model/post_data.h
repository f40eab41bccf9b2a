#ifndef BROWSER_MODEL_POST_DATA_H_
#define BROWSER_MODEL_POST_DATA_H_

#include <string>
#include <utility>
#include <vector>

namespace browser {

// Request headers, in the order they are sent.
using Headers = std::vector<std::pair<std::string, std::string>>;

// The body of a request and the type it is sent as.
struct PostData {
  std::string content_type;
  std::string body;
  // For a form's body: the text encoding its fields are in, which the form
  // chose (its accept-charset, else its page's encoding).
  std::string charset = "utf-8";
  // For a form's body: the address of the page whose form sent it. A body
  // sent again goes as from that page, with the origin, referrer and
  // cookies the engine gives a request from it; with none, as from no page.
  std::string sender{};

  bool operator==(const PostData&) const = default;
};

}  // namespace browser

#endif  // BROWSER_MODEL_POST_DATA_H_
