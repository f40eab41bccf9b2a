#ifndef TESTS_SUPPORT_BROWSER_HOST_H_
#define TESTS_SUPPORT_BROWSER_HOST_H_

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "browser/web_browser.h"
#include "platform/form.h"

namespace test_support {

// One event a browser raised for its window.
struct BrowserEvent {
  enum class Kind { kBefore, kNavigateComplete, kDocument, kTitle, kDownload };
  Kind kind;
  std::string text;

  bool operator==(const BrowserEvent&) const = default;
};

void PrintTo(const BrowserEvent& event, std::ostream* os);

BrowserEvent Before(const std::string& url);
BrowserEvent Completed(const std::string& url);
BrowserEvent Document();
BrowserEvent Title(const std::string& title);
BrowserEvent Download();

// An HTML page with a title and a body.
std::string HtmlPage(const std::string& title, const std::string& body);

// One browser in a window of its own, with every event it raises recorded.
class BrowserHost {
 public:
  // `shown`: whether the window shows at once; else form().Show() does it.
  explicit BrowserHost(bool shown = true,
                       browser::WebBrowser::Process process =
                           browser::WebBrowser::Process::kOwn);

  browser::WebBrowser& browser() { return browser_; }
  platform::Form& form() { return form_; }
  GtkWidget* view() { return browser_.widget(); }
  std::vector<BrowserEvent>& events() { return events_; }
  const std::vector<browser::BeforeNavigateArgs>& before_args() const {
    return before_args_;
  }

  // Waits for the next completed document and for the browser to go idle.
  bool WaitForDocument(int timeout_ms = 20000);
  bool WaitForDownload(int timeout_ms = 20000);
  bool WaitForIdle(int timeout_ms = 20000);
  bool Load(const std::string& url);
  bool WaitForTitle(const std::string& title);

  std::string Evaluate(const std::string& script);

  std::vector<BrowserEvent> Take();
  // Title changes come in their own time, before or after the document
  // completes; the other events keep a fixed order.
  std::vector<BrowserEvent> TakeWithoutTitles();
  // The texts of the events of `kind` only.
  std::vector<std::string> Texts(BrowserEvent::Kind kind) const;
  int Count(BrowserEvent::Kind kind) const;

  // Runs inside OnBeforeNavigate2 before the arguments are recorded.
  std::function<void(browser::BeforeNavigateArgs&)> on_before;

 private:
  platform::Form form_;
  browser::WebBrowser browser_;
  std::vector<BrowserEvent> events_;
  std::vector<browser::BeforeNavigateArgs> before_args_;
  int documents_ = 0;
  int downloads_ = 0;
};

}  // namespace test_support

#endif  // TESTS_SUPPORT_BROWSER_HOST_H_
