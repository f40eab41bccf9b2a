/*
 * Records what a browser raises and lets a test wait for it. The handlers set in the constructor
 * append to events_ and raise the document and download counters; the waits run the main loop
 * until a counter or the event list shows what they look for. Take empties events_ but leaves the
 * counters and before_args_ alone, so waiting for a document works across a Take, while
 * WaitForTitle, Texts and Count see just what came since the last one.
 */
#include "tests/support/browser_host.h"

#include <algorithm>
#include <utility>

#include "tests/support/main_loop.h"
#include "tests/support/page_probe.h"

namespace test_support {

using Kind = BrowserEvent::Kind;

void PrintTo(const BrowserEvent& event, std::ostream* os) {
  // Indexed by the value of Kind, so the names must stay in the enum's order.
  static constexpr const char* kNames[] = {"Before", "NavigateComplete",
                                           "Document", "Title", "Download"};
  *os << kNames[static_cast<int>(event.kind)] << "(" << event.text << ")";
}

BrowserEvent Before(const std::string& url) {
  return {Kind::kBefore, url};
}
BrowserEvent Completed(const std::string& url) {
  return {Kind::kNavigateComplete, url};
}
BrowserEvent Document() {
  return {Kind::kDocument, ""};
}
BrowserEvent Title(const std::string& title) {
  return {Kind::kTitle, title};
}
BrowserEvent Download() {
  return {Kind::kDownload, ""};
}

std::string HtmlPage(const std::string& title, const std::string& body) {
  return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title +
         "</title></head><body>" + body + "</body></html>";
}

BrowserHost::BrowserHost(bool shown, browser::WebBrowser::Process process)
    : browser_(form_, process) {
  form_.SetSize(640, 480);
  browser_.SetBounds(0, 0, 640, 480);
  if (shown) {
    form_.Show();
  }
  // The handlers capture `this`, so the host must stay at the address where it was built.
  browser_.OnBeforeNavigate2 = [this](browser::BeforeNavigateArgs& args) {
    // The event keeps the address as it came in; before_args_ gets the arguments as on_before left
    // them.
    events_.push_back(Before(args.url));
    if (on_before) {
      on_before(args);
    }
    before_args_.push_back(args);
  };
  browser_.OnNavigateComplete2 = [this](const std::string& url) {
    events_.push_back(Completed(url));
  };
  browser_.OnDocumentComplete = [this] {
    events_.push_back(Document());
    ++documents_;
  };
  browser_.OnTitleChange = [this](const std::string& title) {
    events_.push_back(Title(title));
  };
  browser_.OnDownloadComplete = [this] {
    events_.push_back(Download());
    ++downloads_;
  };
}

bool BrowserHost::WaitForDocument(int timeout_ms) {
  // Counted from the time of the call: with 2 documents completed so far, it waits for the third.
  // One that completed earlier does not satisfy the wait.
  const int target = documents_ + 1;
  return RunUntil([&] { return documents_ >= target && !browser_.Busy(); },
                  timeout_ms);
}

bool BrowserHost::WaitForDownload(int timeout_ms) {
  const int target = downloads_ + 1;
  return RunUntil([&] { return downloads_ >= target && !browser_.Busy(); },
                  timeout_ms);
}

bool BrowserHost::WaitForIdle(int timeout_ms) {
  // Holds for a browser that is already idle, even if it has loaded nothing.
  return RunUntil([&] { return !browser_.Busy(); }, timeout_ms);
}

bool BrowserHost::Load(const std::string& url) {
  browser_.Navigate(url);
  // The target is taken after Navigate returns, so this relies on the document completing in the
  // main loop and not inside Navigate.
  return WaitForDocument();
}

bool BrowserHost::WaitForTitle(const std::string& title) {
  return RunUntil([&] {
    // Titles recorded before the call count too, unless a Take has removed them.
    const std::vector<std::string> titles = Texts(Kind::kTitle);
    return std::find(titles.begin(), titles.end(), title) != titles.end();
  });
}

std::string BrowserHost::Evaluate(const std::string& script) {
  // Without the qualifier the name would find this one-argument member instead of the free
  // function.
  return test_support::Evaluate(view(), script);
}

std::vector<BrowserEvent> BrowserHost::Take() {
  return std::exchange(events_, {});
}

std::vector<BrowserEvent> BrowserHost::TakeWithoutTitles() {
  std::vector<BrowserEvent> events = Take();
  std::erase_if(events, [](const BrowserEvent& event) {
    return event.kind == Kind::kTitle;
  });
  return events;
}

std::vector<std::string> BrowserHost::Texts(Kind kind) const {
  std::vector<std::string> texts;
  for (const BrowserEvent& event : events_) {
    if (event.kind == kind) {
      texts.push_back(event.text);
    }
  }
  return texts;
}

int BrowserHost::Count(Kind kind) const {
  return static_cast<int>(Texts(kind).size());
}

}  // namespace test_support
