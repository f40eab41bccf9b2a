#ifndef BROWSER_WEB_BROWSER_H_
#define BROWSER_WEB_BROWSER_H_

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/control.h"

namespace browser {

// Request headers, in the order they are sent.
using Headers = std::vector<std::pair<std::string, std::string>>;

// The body of a request and the type it is sent as.
struct PostData {
  std::string content_type;
  std::string body;

  bool operator==(const PostData&) const = default;
};

// What the browser is about to load; set `cancel` to drop the navigation.
struct BeforeNavigateArgs {
  std::string url;
  int flags = 0;
  std::string target_frame_name;
  std::optional<PostData> post_data;
  Headers headers;
  bool cancel = false;
};

// The embedded web browser a window hosts.
class WebBrowser : public platform::Control {
 public:
  explicit WebBrowser(platform::Container& parent);
  ~WebBrowser() override;

  void Navigate(const std::string& url);
  // Sends `post_data` as the body when given (the request is then a POST),
  // and `headers` with the request.
  void Navigate(const std::string& url,
                int flags,
                const std::string& target_frame_name,
                const std::optional<PostData>& post_data,
                const Headers& headers);
  void Stop();

  bool Busy() const;
  std::string LocationURL() const;

  // Runs `code` in the current document; the result is dropped, and without a
  // document nothing runs.
  void ExecScript(const std::string& code);

  // True when `widget` is the page's widget or inside it.
  bool Contains(GtkWidget* widget) const;

  std::function<void(BeforeNavigateArgs& args)> OnBeforeNavigate2;
  std::function<void(const std::string& url)> OnNavigateComplete2;
  std::function<void()> OnDocumentComplete;
  std::function<void(const std::string& title)> OnTitleChange;
  std::function<void()> OnDownloadComplete;

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace browser

#endif  // BROWSER_WEB_BROWSER_H_
