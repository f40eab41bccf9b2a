// The browser control against the real engine and a loopback page server:
// which events the windows get for each kind of navigation, what reaches the
// server, popups, the shared session, a crashed web process and bad input.
#include "browser/web_browser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <webkit2/webkit2.h>

#include <glib/gstdio.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "browser/form_encoding.h"
#include "platform/application.h"
#include "platform/form.h"
#include "tests/support/main_loop.h"
#include "tests/support/page_probe.h"
#include "tests/support/page_server.h"

namespace {

using browser::BeforeNavigateArgs;
using browser::PostData;
using browser::WebBrowser;
using test_support::Evaluate;
using test_support::PageResponse;
using test_support::PageServer;
using test_support::PopupView;
using test_support::PopupWindows;
using test_support::RunFor;
using test_support::RunUntil;
using test_support::ServedRequest;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr char kHandOffMarker[] = "lient://loadgame|";

// One callback of the browser as a comparable value. The text is the address for a before-navigate
// or a completion and the title for a title change. It stays empty for document and download
// events, which carry nothing to compare.
struct Event {
  enum class Kind { kBefore, kNavigateComplete, kDocument, kTitle, kDownload };
  Kind kind;
  std::string text;

  // Matchers such as ElementsAre compare whole events with this, so both the kind and the text
  // must agree.
  bool operator==(const Event&) const = default;
};

void PrintTo(const Event& event, std::ostream* os) {
  // Indexed by the numeric value of Kind, so the names must keep the order of the enumerators:
  // kDocument is 2 and picks "Document". A new kind needs a name at the same position.
  static constexpr const char* kNames[] = {"Before", "NavigateComplete",
                                           "Document", "Title", "Download"};
  *os << kNames[static_cast<int>(event.kind)] << "(" << event.text << ")";
}

// These small builders let an expected sequence be written the way it is read, as in
// ElementsAre(Before(url), Completed(url), Document(), Download()).
Event Before(const std::string& url) {
  return {Event::Kind::kBefore, url};
}
Event Completed(const std::string& url) {
  return {Event::Kind::kNavigateComplete, url};
}
Event Document() {
  return {Event::Kind::kDocument, ""};
}
Event Title(const std::string& title) {
  return {Event::Kind::kTitle, title};
}
Event Download() {
  return {Event::Kind::kDownload, ""};
}

// Title and body go in unescaped, so callers pass ready HTML, with &amp; where the page should
// hold an ampersand. The charset declaration makes the engine read raw UTF-8 bytes in the body as
// UTF-8, which the tests with Chinese form values rely on.
std::string HtmlPage(const std::string& title, const std::string& body) {
  return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title +
         "</title></head><body>" + body + "</body></html>";
}

// The browser's widget is itself the web view, and the GObject cast macro gives it the type the
// WebKit calls need.
WebKitWebView* ViewOf(const WebBrowser& browser) {
  return WEBKIT_WEB_VIEW(browser.widget());
}

// One browser in a window of its own, with every event it raises recorded.
class Host {
 public:
  // The form is declared before the browser, so it exists when the browser is built on it and is
  // destroyed after it. The callbacks set here capture this, so a Host has to stay at one address
  // for its whole life.
  Host() : browser_(form_) {
    form_.SetSize(640, 480);
    browser_.SetBounds(0, 0, 640, 480);
    form_.Show();
    // The event is recorded before the test's hook runs, so a navigation that the hook cancels
    // still appears in the list.
    browser_.OnBeforeNavigate2 = [this](BeforeNavigateArgs& args) {
      events_.push_back(Before(args.url));
      if (on_before) {
        on_before(args);
      }
      // Stored after the hook, so the copy holds whatever the hook changed, such as the cancel
      // flag. Take() doesn't empty this list: it grows over the life of the Host, and tests index
      // into it or remember its size first.
      before_args_.push_back(args);
    };
    browser_.OnNavigateComplete2 = [this](const std::string& url) {
      events_.push_back(Completed(url));
    };
    // The counter is kept apart from the event list so that WaitForDocument() still works after a
    // test has taken or cleared the events.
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

  WebBrowser& browser() { return browser_; }
  WebKitWebView* view() { return ViewOf(browser_); }
  std::vector<Event>& events() { return events_; }
  const std::vector<BeforeNavigateArgs>& before_args() const {
    return before_args_;
  }

  // Waits for the next completed document and for the browser to go idle.
  bool WaitForDocument(int timeout_ms = 20000) {
    // The target is fixed when the call is made: with two documents completed so far, it waits for
    // the third. Call it before the main loop has had a chance to deliver the document in
    // question, or it waits for one more and times out.
    const int target = documents_ + 1;
    // Idle is required as well as the document, because download-complete follows
    // document-complete and the tests read the full sequence as soon as this returns.
    return RunUntil([&] { return documents_ >= target && !browser_.Busy(); },
                    timeout_ms);
  }
  bool WaitForDownload(int timeout_ms = 20000) {
    const int target = downloads_ + 1;
    return RunUntil([&] { return downloads_ >= target && !browser_.Busy(); },
                    timeout_ms);
  }

  // Starts the navigation and waits without running the loop in between, so the document counted
  // is one completed after this call. False means the wait timed out.
  bool Load(const std::string& url) {
    browser_.Navigate(url);
    return WaitForDocument();
  }

  // Runs the script in this Host's own view and hands back the result as text, while ExecScript()
  // on the browser returns nothing.
  std::string Evaluate(const std::string& script) {
    return test_support::Evaluate(GTK_WIDGET(view()), script);
  }

  // Hands over the recorded events and leaves an empty list, so the next check sees only what came
  // later. The document counter and the stored before-navigate arguments stay as they are.
  std::vector<Event> Take() { return std::exchange(events_, {}); }
  // Title changes come in their own time, before or after the document
  // completes; the other events keep a fixed order.
  std::vector<Event> TakeWithoutTitles() {
    // This empties the whole record, titles included. A test that also checks titles has to do so
    // through WaitForTitle() or Texts() before calling it.
    std::vector<Event> events = Take();
    std::erase_if(events, [](const Event& event) {
      return event.kind == Event::Kind::kTitle;
    });
    return events;
  }
  bool WaitForTitle(const std::string& title) {
    // Searches all events still recorded, so a title that arrived before the call counts and
    // returns at once, while one already removed by Take() doesn't. The match is exact.
    return RunUntil([&] {
      const std::vector<std::string> titles = Texts(Event::Kind::kTitle);
      return std::find(titles.begin(), titles.end(), title) != titles.end();
    });
  }
  // Events of `kind` only.
  std::vector<std::string> Texts(Event::Kind kind) const {
    std::vector<std::string> texts;
    for (const Event& event : events_) {
      if (event.kind == kind) {
        texts.push_back(event.text);
      }
    }
    return texts;
  }
  int Count(Event::Kind kind) const {
    return static_cast<int>(Texts(kind).size());
  }

  std::function<void(BeforeNavigateArgs&)> on_before;

 private:
  platform::Form form_;
  WebBrowser browser_;
  std::vector<Event> events_;
  std::vector<BeforeNavigateArgs> before_args_;
  int documents_ = 0;
  int downloads_ = 0;
};

class WebBrowserTest : public testing::Test {
 protected:
  // Looks requests up by path without the query: a request for /game?from=login is found under
  // "/game". The newest one is returned by value, or nullopt if the server has seen none, so
  // callers assert on it before reading fields.
  std::optional<ServedRequest> LastRequestTo(const std::string& path) const {
    const std::vector<ServedRequest> requests = server_.RequestsTo(path);
    if (requests.empty()) {
      return std::nullopt;
    }
    return requests.back();
  }

  // Satisfied by a request that is already on record. A test that repeats an action must call
  // ClearRequests() first, or this returns at once because of the earlier round.
  bool WaitForRequest(const std::string& path) {
    return RunUntil([&] { return !server_.RequestsTo(path).empty(); });
  }

  PageServer server_;
};

// Loads a blank page and then a served one in the same browser and expects the same four steps in
// the same order for both.
TEST_F(WebBrowserTest, OwnLoadsRaiseTheWholeSequence) {
  Host host;
  server_.Page("/page", HtmlPage("First page", "<p>hello</p>"));

  ASSERT_TRUE(host.Load("about:blank"));
  EXPECT_EQ(host.browser().LocationURL(), "about:blank");
  // Uses the full list with titles, so it also shows that the blank page raises no title event.
  // Taking the events here leaves only the second load for the check further down.
  EXPECT_THAT(host.Take(),
              ElementsAre(Before("about:blank"), Completed("about:blank"),
                          Document(), Download()));

  const std::string url = server_.Url("/page");
  ASSERT_TRUE(host.Load(url));
  EXPECT_EQ(host.browser().LocationURL(), url);
  ASSERT_TRUE(host.WaitForTitle("First page"));
  EXPECT_EQ(host.Texts(Event::Kind::kTitle).back(), "First page");
  EXPECT_THAT(host.TakeWithoutTitles(),
              ElementsAre(Before(url), Completed(url), Document(), Download()));
  // Two, because the stored arguments survive the Take() above: one entry for about:blank and one
  // for the page. The last one shows what a plain Navigate(url) passes on: no body, zero flags and
  // an empty frame name.
  ASSERT_EQ(host.before_args().size(), 2u);
  const BeforeNavigateArgs& args = host.before_args().back();
  EXPECT_FALSE(args.post_data);
  EXPECT_EQ(args.flags, 0);
  EXPECT_EQ(args.target_frame_name, "");
}

// Hold() keeps the server from answering, which stretches the load so that the busy state can be
// looked at in the middle of it and not by luck of timing.
TEST_F(WebBrowserTest, BusyWhileThePageLoads) {
  Host host;
  server_.Page("/slow", HtmlPage("Slow", ""));
  server_.Hold("/slow");
  EXPECT_FALSE(host.browser().Busy());

  host.browser().Navigate(server_.Url("/slow"));
  // Once the server holds the request, the engine has surely sent it and can't have got an answer,
  // so the checks that follow look at a load that is truly under way.
  ASSERT_TRUE(RunUntil([&] { return server_.Holding("/slow"); }));
  EXPECT_TRUE(host.browser().Busy());
  EXPECT_EQ(host.Count(Event::Kind::kDocument), 0);

  server_.Release("/slow");
  ASSERT_TRUE(host.WaitForDocument());
  EXPECT_FALSE(host.browser().Busy());
}

// A load that is stopped before its answer arrives must end with a download-complete alone, and
// the browser must report the address of the page it still shows.
TEST_F(WebBrowserTest, StopEndsALoadWithoutACompleteDocument) {
  Host host;
  server_.Page("/first", HtmlPage("First", ""));
  server_.Page("/slow", HtmlPage("Slow", ""));
  ASSERT_TRUE(host.Load(server_.Url("/first")));
  server_.Hold("/slow");
  host.browser().Navigate(server_.Url("/slow"));
  ASSERT_TRUE(RunUntil([&] { return server_.Holding("/slow"); }));

  // Removes the events of the first page and the before-navigate of the slow one, so that whatever
  // is recorded from here on was caused by Stop().
  host.Take();
  host.browser().Stop();
  ASSERT_TRUE(RunUntil([&] { return !host.browser().Busy(); }));
  EXPECT_THAT(host.TakeWithoutTitles(), ElementsAre(Download()));
  EXPECT_EQ(host.browser().LocationURL(), server_.Url("/first"));
  server_.Release("/slow");
}

// Stop() follows Navigate() with no turn of the main loop between them. The blank page must still
// land and complete, and the single completed address shows that the first page didn't come back.
TEST_F(WebBrowserTest, BlankThenStopStaysBlank) {
  Host host;
  server_.Page("/first", HtmlPage("First", ""));
  ASSERT_TRUE(host.Load(server_.Url("/first")));
  host.Take();

  host.browser().Navigate("about:blank");
  host.browser().Stop();
  ASSERT_TRUE(host.WaitForDocument());
  EXPECT_EQ(host.browser().LocationURL(), "about:blank");
  EXPECT_EQ(host.Evaluate("document.title"), "");
  EXPECT_THAT(host.Texts(Event::Kind::kNavigateComplete),
              ElementsAre("about:blank"));
}

// What the page itself does: each case loads a start page, runs a script in
// it and expects OnBeforeNavigate2 for `expected_path` with or without a
// body; the body must be what the server then received.
struct PageNavigationCase {
  // Also becomes the test's name once characters other than letters and digits are replaced, so
  // labels must still differ after that: "form get" turns into "form_get".
  const char* label;
  const char* start_body;
  const char* trigger;
  // Path with its query, used in three ways: made absolute to find the matching before-navigate,
  // compared with the target the server received, and cut at the question mark to look up the
  // request.
  const char* expected_target;
  const char* expected_method;
  // Empty for a navigation that must carry no body. Otherwise it selects how the body is compared,
  // since a multipart body can't be matched byte for byte.
  std::optional<browser::FormEnctype> enctype;
};

// Without this, GoogleTest would describe the parameter by dumping the bytes of the struct.
void PrintTo(const PageNavigationCase& c, std::ostream* os) {
  *os << c.label;
}

// Takes only the parameter interface, because the fixture already derives from testing::Test.
// TestWithParam would bring in Test a second time.
class PageNavigationTest
    : public WebBrowserTest,
      public testing::WithParamInterface<PageNavigationCase> {};

// Compares two views of the same navigation: the arguments the window was given before it started,
// and the request the server then received. They must agree on address, body and content type.
TEST_P(PageNavigationTest, ReachesBeforeNavigateWithItsRequest) {
  const PageNavigationCase& c = GetParam();
  Host host;
  server_.Page("/start", HtmlPage("Start", c.start_body));
  server_.Page("/frame", HtmlPage("Frame", "<p>frame</p>"));
  server_.Page("/target", HtmlPage("Target", "<p>target</p>"));
  ASSERT_TRUE(host.Load(server_.Url("/start")));
  // The start page's own frames have loaded by now.
  RunUntil([&] { return !host.browser().Busy(); });
  host.Take();
  // Take() clears events but not the stored arguments, so this offset marks where the navigations
  // started by the trigger begin.
  const size_t before_count = host.before_args().size();

  host.browser().ExecScript(c.trigger);
  const std::string expected = server_.Url(c.expected_target);
  // One condition serves all cases: the iframe case asks for /frame and the others for /target.
  // The start pages request neither by themselves, so a hit means that the trigger worked.
  ASSERT_TRUE(RunUntil([&] {
    return !server_.RequestsTo("/target").empty() ||
           !server_.RequestsTo("/frame").empty();
  })) << c.label;
  RunUntil([&] { return !host.browser().Busy(); });

  std::optional<BeforeNavigateArgs> seen;
  // Other navigations may be recorded as well, so the wanted one is picked by its full address. If
  // several match, the last one is kept.
  for (size_t i = before_count; i < host.before_args().size(); ++i) {
    if (host.before_args()[i].url == expected) {
      seen = host.before_args()[i];
    }
  }
  ASSERT_TRUE(seen) << c.label;
  // Drops the query for the lookup: in "/target?q=a+b" the question mark is at index 7, which
  // leaves "/target". Without a question mark find() returns npos and substr() keeps the whole
  // string.
  const std::string path =
      std::string(c.expected_target)
          .substr(0, std::string(c.expected_target).find('?'));
  std::optional<ServedRequest> served = LastRequestTo(path);
  ASSERT_TRUE(served) << c.label;
  EXPECT_EQ(served->method, c.expected_method) << c.label;
  EXPECT_EQ(served->Target(), c.expected_target) << c.label;

  // The engine's own request headers come along.
  bool has_user_agent = false;
  for (const auto& [name, value] : seen->headers) {
    has_user_agent = has_user_agent || name == "User-Agent";
  }
  EXPECT_TRUE(has_user_agent) << c.label;

  // Cases without a form body end here. What remains would dereference an enctype and a body that
  // they don't have.
  if (!c.enctype) {
    EXPECT_FALSE(seen->post_data) << c.label;
    return;
  }
  ASSERT_TRUE(seen->post_data) << c.label;
  const PostData& post = *seen->post_data;
  const std::optional<std::string> sent_type = served->Header("Content-Type");
  ASSERT_TRUE(sent_type);
  if (*c.enctype == browser::FormEnctype::kMultipart) {
    // The engine picks its own boundary; the fields must agree.
    const auto ours = browser::DecodeForm(post);
    // The braces fill a PostData with the content type the server saw and the raw body. The type
    // has to come along because it names the boundary that the decoder splits at.
    const auto sent = browser::DecodeForm({*sent_type, served->body});
    ASSERT_TRUE(ours && sent) << c.label;
    EXPECT_EQ(ours->entries, sent->entries) << c.label;
    EXPECT_THAT(post.content_type, HasSubstr("multipart/form-data; boundary="));
  } else {
    // These two encodings have no random part, so the body shown to the window must equal the sent
    // one byte for byte.
    EXPECT_EQ(post.body, served->body) << c.label;
    EXPECT_EQ(post.content_type, *sent_type) << c.label;
  }
}

// Fields whose encoding has pitfalls: spaces, reserved characters, a line
// break, non-ASCII text, an unchecked box and the submitting button.
#define FORM_FIELDS                                         \
  "<input name=\"user\" value=\"alice smith\">"             \
  "<input name=\"note\" value=\"a&amp;b=c %\">"             \
  "<textarea name=\"text\">line one\nline two</textarea>"   \
  "<input name=\"cjk\" value=\"\xE4\xB8\xAD\xE6\x96\x87\">" \
  "<input type=\"checkbox\" name=\"off\">"                  \
  "<button id=\"go\" name=\"go\" value=\"1\">Go</button>"

// Some cases aim at a special difficulty. Inputs named "action" and "method" hide the form
// properties of the same name from scripts. submit() fires no submit event, while requestSubmit()
// and a click do. A button's formaction and formmethod override the form's /elsewhere and get. A
// srcdoc frame has no address of its own, so /target resolves against the page around it.
INSTANTIATE_TEST_SUITE_P(
    Navigations,
    PageNavigationTest,
    testing::Values(
        PageNavigationCase{"link click",
                           "<a id=\"l\" href=\"/target?x=1\">l</a>",
                           "document.getElementById('l').click()",
                           "/target?x=1", "GET", std::nullopt},
        PageNavigationCase{"iframe navigation",
                           "<iframe name=\"f\" src=\"about:blank\"></iframe>",
                           "frames[0].location.href = '/frame?in=1'",
                           "/frame?in=1", "GET", std::nullopt},
        PageNavigationCase{"form get",
                           "<form id=\"f\" method=\"get\" action=\"/target\">"
                           "<input name=\"q\" value=\"a b\"><button "
                           "id=\"go\">Go</button></form>",
                           "document.getElementById('go').click()",
                           "/target?q=a+b", "GET", std::nullopt},
        PageNavigationCase{
            "form post url-encoded by button",
            "<form id=\"f\" method=\"post\" action=\"/target\">"
            "<input name=\"action\" value=\"shadow\">"
            "<input name=\"method\" value=\"shadow\">" FORM_FIELDS "</form>",
            "document.getElementById('go').click()", "/target", "POST",
            browser::FormEnctype::kUrlEncoded},
        PageNavigationCase{
            "form post by submit()",
            "<form id=\"f\" method=\"post\" action=\"/target?k=v\">"
            "<input name=\"a\" value=\"1\"><input name=\"b\" value=\"x y\">"
            "</form>",
            "document.getElementById('f').submit()", "/target?k=v", "POST",
            browser::FormEnctype::kUrlEncoded},
        PageNavigationCase{"form post by requestSubmit()",
                           "<form id=\"f\" method=\"post\" action=\"/target\">"
                           "<input name=\"a\" value=\"1\"></form>",
                           "document.getElementById('f').requestSubmit()",
                           "/target", "POST",
                           browser::FormEnctype::kUrlEncoded},
        PageNavigationCase{
            "form post multipart",
            "<form id=\"f\" method=\"post\" enctype=\"multipart/form-data\" "
            "action=\"/target\">" FORM_FIELDS "</form>",
            "document.getElementById('go').click()", "/target", "POST",
            browser::FormEnctype::kMultipart},
        PageNavigationCase{
            "form post text/plain",
            "<form id=\"f\" method=\"post\" enctype=\"text/plain\" "
            "action=\"/target\"><input name=\"a\" value=\"1 2\">"
            "<input name=\"b\" value=\"x=y\"></form>",
            "document.getElementById('f').submit()", "/target", "POST",
            browser::FormEnctype::kTextPlain},
        PageNavigationCase{
            "submitter's formaction and formmethod",
            "<form id=\"f\" method=\"get\" action=\"/elsewhere\">"
            "<input name=\"a\" value=\"1\">"
            "<button id=\"go\" name=\"b\" value=\"2\" formmethod=\"post\" "
            "formaction=\"/target\">Go</button></form>",
            "document.getElementById('go').click()", "/target", "POST",
            browser::FormEnctype::kUrlEncoded},
        PageNavigationCase{
            "form post inside a frame",
            "<iframe srcdoc=\"<form id=f method=post action='/target'>"
            "<input name=z value=9></form>\"></iframe>",
            "frames[0].document.getElementById('f').submit()", "/target",
            "POST", browser::FormEnctype::kUrlEncoded}),
    [](const testing::TestParamInfo<PageNavigationCase>& info) {
      // GoogleTest accepts only letters, digits and underscores in a parameter name, so "form post
      // by submit()" becomes "form_post_by_submit__".
      std::string name = info.param.label;
      for (char& ch : name) {
        // The cast matters because isalnum() is undefined for negative values, which a plain char
        // can hold for non-ASCII bytes.
        if (!std::isalnum(static_cast<unsigned char>(ch))) {
          ch = '_';
        }
      }
      return name;
    });

// Frames that a page loads by itself must ask through OnBeforeNavigate2 too, both one served over
// http and one that is blank.
TEST_F(WebBrowserTest, FramesReachBeforeNavigate) {
  Host host;
  server_.Page("/frame", HtmlPage("Frame", ""));
  server_.Page("/outer", HtmlPage("Outer",
                                  "<iframe src=\"/frame?initial=1\"></iframe>"
                                  "<iframe src=\"about:blank\"></iframe>"));
  ASSERT_TRUE(host.Load(server_.Url("/outer")));
  // The frame's request proves that its before-navigate has already been raised, since that comes
  // before anything is sent.
  RunUntil([&] { return !server_.RequestsTo("/frame").empty(); });
  // A superset match leaves the order of the page's two frames open and tolerates further entries.
  EXPECT_THAT(host.Texts(Event::Kind::kBefore),
              testing::IsSupersetOf({server_.Url("/outer"),
                                     server_.Url("/frame?initial=1"),
                                     std::string("about:blank")}));
  // Completion is reported for the page, not for each frame.
  EXPECT_THAT(host.Texts(Event::Kind::kNavigateComplete),
              ElementsAre(server_.Url("/outer")));
}

// Cancelling stops each kind of navigation before any request is made and
// before any completion event.
TEST_F(WebBrowserTest, CancelStopsTheNavigation) {
  struct Case {
    const char* label;
    // Null stands for a navigation started by the window itself through Navigate() instead of by a
    // script in the page.
    const char* trigger;
  };
  const std::vector<Case> cases = {
      {"own load", nullptr},
      {"link", "document.getElementById('l').click()"},
      {"form post", "document.getElementById('f').submit()"},
      {"frame", "frames[0].location.href = '/blocked'"},
  };
  server_.Page("/start",
               HtmlPage("Start",
                        "<a id=\"l\" href=\"/blocked\">l</a>"
                        "<form id=\"f\" method=\"post\" action=\"/blocked\">"
                        "<input name=\"a\" value=\"1\"></form>"
                        "<iframe src=\"about:blank\"></iframe>"));
  server_.Page("/blocked", HtmlPage("Blocked", ""));
  for (const Case& c : cases) {
    Host host;
    ASSERT_TRUE(host.Load(server_.Url("/start"))) << c.label;
    RunUntil([&] { return !host.browser().Busy(); });
    // Drops the start page's events, so the zero counts expected below speak only of the cancelled
    // navigation.
    host.Take();
    bool cancelled = false;
    // Set only after the start page has loaded, and it cancels nothing but the blocked address.
    host.on_before = [&](BeforeNavigateArgs& args) {
      if (args.url == server_.Url("/blocked")) {
        args.cancel = true;
        cancelled = true;
      }
    };
    if (c.trigger) {
      host.browser().ExecScript(c.trigger);
    } else {
      host.browser().Navigate(server_.Url("/blocked"));
    }
    // Without this, a trigger that did nothing at all would pass too, because the checks below
    // only look for things that must be absent.
    ASSERT_TRUE(RunUntil([&] { return cancelled; })) << c.label;
    // Give a wrongly allowed load the time to show itself.
    RunFor(300);
    RunUntil([&] { return !host.browser().Busy(); });
    EXPECT_TRUE(server_.RequestsTo("/blocked").empty()) << c.label;
    EXPECT_EQ(host.Count(Event::Kind::kNavigateComplete), 0) << c.label;
    EXPECT_EQ(host.Count(Event::Kind::kDocument), 0) << c.label;
    // The page that was showing stays, so the reported address must not move to the one that was
    // refused.
    EXPECT_EQ(host.browser().LocationURL(), server_.Url("/start")) << c.label;
  }
}

TEST_F(WebBrowserTest, TitleChangesArrive) {
  Host host;
  server_.Page("/page", HtmlPage("One", ""));
  ASSERT_TRUE(host.Load(server_.Url("/page")));
  ASSERT_TRUE(host.WaitForTitle("One"));
  host.Take();
  host.browser().ExecScript("document.title = 'Two'");
  ASSERT_TRUE(host.WaitForTitle("Two"));
  // Checks the unfiltered list: a script that changes the title raises that one event and nothing
  // that looks like a navigation.
  EXPECT_THAT(host.Take(), ElementsAre(Title("Two")));
}

TEST_F(WebBrowserTest, ScriptsRunInTheCurrentDocument) {
  Host host;
  // Without a document nothing runs, and nothing breaks.
  host.browser().ExecScript("document.title = 'never'");
  // Success here means that no event comes, so there is no condition to wait for, only a short
  // stretch of running the loop.
  RunFor(100);
  EXPECT_TRUE(host.events().empty());

  server_.Page("/page", HtmlPage("Page", "<p id=\"p\">x</p>"));
  ASSERT_TRUE(host.Load(server_.Url("/page")));
  ASSERT_TRUE(host.WaitForTitle("Page"));
  host.browser().ExecScript("document.getElementById('p').textContent = 'ran'");
  // ExecScript() reports nothing back, so its effect is read from the page by a second script,
  // which must find the first one's change in place.
  EXPECT_EQ(host.Evaluate("document.getElementById('p').textContent"), "ran");

  // A throwing script is dropped without a report; the next one runs.
  host.Take();
  // Three ways to fail: an error thrown on purpose, a call to an unknown name that fails at run
  // time, and text that doesn't parse and so never starts. The fourth script has to run after all
  // of them.
  host.browser().ExecScript("throw new Error('boom')");
  host.browser().ExecScript("undefinedFunction()");
  host.browser().ExecScript("this is not JavaScript");
  host.browser().ExecScript("document.body.dataset.after = 'yes'");
  EXPECT_EQ(host.Evaluate("document.body.dataset.after"), "yes");
  EXPECT_TRUE(host.TakeWithoutTitles().empty());
  EXPECT_EQ(host.browser().LocationURL(), server_.Url("/page"));
}

// Navigate with a body: the server must get a POST with that body, that
// content type and the extra headers, and the window must see one
// navigation, not the page that replays it.
TEST_F(WebBrowserTest, NavigateWithPostDataAndHeadersReachesTheServer) {
  struct Case {
    const char* label;
    browser::FormEnctype enctype;
  };
  // Values that a careless encoder would spoil. In url-encoded form a space becomes a plus sign,
  // so the real plus in the token has to be sent as %2B. The cjk value is two characters in six
  // UTF-8 bytes, and the last one holds quotes and an angle bracket, which would need escaping
  // inside HTML.
  const std::vector<browser::FormEntry> entries = {
      {"user", "alice smith", {}},
      {"token", "a&b=c%d+e", {}},
      {"cjk", "\xE4\xB8\xAD\xE6\x96\x87", {}},
      {"quote", "it's \"quoted\" <b>", {}}};
  server_.Page("/game", HtmlPage("Game", "<p>game</p>"));
  for (const Case& c : {Case{"url-encoded", browser::FormEnctype::kUrlEncoded},
                        Case{"text/plain", browser::FormEnctype::kTextPlain},
                        Case{"multipart", browser::FormEnctype::kMultipart}}) {
    // The server lives for the whole test while each case gets a new browser, so earlier requests
    // must go for the count of exactly one to hold.
    server_.ClearRequests();
    Host host;
    const PostData post =
        browser::EncodeForm(c.enctype, entries, "----TestBoundary42");
    // The bogus Content-Type must lose to the type that belongs to the body, as the checks on the
    // sent type show. The other headers must arrive with the values given here.
    const browser::Headers headers = {{"X-Token", "secret-123"},
                                      {"Referer", server_.Url("/login")},
                                      {"Content-Type", "application/bogus"},
                                      {"Accept-Language", "zh-TW"}};
    const std::string url = server_.Url("/game?from=login");
    host.browser().Navigate(url, 0, "_self", post, headers);
    ASSERT_TRUE(host.WaitForDocument()) << c.label;

    const std::optional<ServedRequest> served = LastRequestTo("/game");
    ASSERT_TRUE(served) << c.label;
    // The request is made by way of a page that replays it, so this makes sure that the game
    // address is asked for once and not also fetched without the body.
    EXPECT_EQ(server_.RequestsTo("/game").size(), 1u) << c.label;
    EXPECT_EQ(served->method, "POST") << c.label;
    EXPECT_EQ(served->Target(), "/game?from=login") << c.label;
    EXPECT_EQ(served->Header("X-Token"), "secret-123") << c.label;
    EXPECT_EQ(served->Header("Referer"), server_.Url("/login")) << c.label;
    EXPECT_EQ(served->Header("Accept-Language"), "zh-TW") << c.label;
    const std::string sent_type = served->Header("Content-Type").value_or("");
    if (c.enctype == browser::FormEnctype::kMultipart) {
      // Compares fields and not bytes, because the boundary the server sees need not be the one
      // given to EncodeForm().
      const auto sent = browser::DecodeForm({sent_type, served->body});
      ASSERT_TRUE(sent) << c.label;
      EXPECT_EQ(sent->entries, entries) << c.label;
    } else {
      EXPECT_EQ(sent_type, post.content_type) << c.label;
      EXPECT_EQ(served->body, post.body) << c.label;
    }

    // Nothing of the page that replays the request shows: its empty title
    // neither, so the last title is the game's.
    ASSERT_TRUE(host.WaitForTitle("Game")) << c.label;
    EXPECT_THAT(host.Texts(Event::Kind::kTitle),
                testing::AnyOf(ElementsAre("Game"), ElementsAre("", "Game")))
        << c.label;
    EXPECT_THAT(
        host.TakeWithoutTitles(),
        ElementsAre(Before(url), Completed(url), Document(), Download()))
        << c.label;
    // One before-navigate for the whole operation, carrying the body exactly as it was passed in.
    // The replaying page must not add a second one.
    ASSERT_EQ(host.before_args().size(), 1u);
    EXPECT_EQ(host.before_args()[0].post_data, post) << c.label;
    EXPECT_EQ(host.browser().LocationURL(), url);
  }
}

// With no body the extra headers still go out, but on a GET. Content-Type describes a body, so it
// must be missing from the request.
TEST_F(WebBrowserTest, NavigateWithHeadersOnlySendsAGet) {
  Host host;
  server_.Page("/game", HtmlPage("Game", ""));
  const std::string url = server_.Url("/game");
  host.browser().Navigate(url, 0, "_self", std::nullopt,
                          {{"X-Token", "abc"}, {"Content-Type", "x/y"}});
  ASSERT_TRUE(host.WaitForDocument());
  const std::optional<ServedRequest> served = LastRequestTo("/game");
  ASSERT_TRUE(served);
  EXPECT_EQ(served->method, "GET");
  EXPECT_EQ(served->Header("X-Token"), "abc");
  EXPECT_FALSE(served->Header("Content-Type"));
  EXPECT_THAT(host.Texts(Event::Kind::kBefore), ElementsAre(url));
}

// A page that hands off to the game: whichever way it goes there, the raw
// address reaches OnBeforeNavigate2 unchanged, and the window can cancel it,
// blank itself and stop, as the launcher does.
TEST_F(WebBrowserTest, HandOffAddressArrivesUnchanged) {
  struct Case {
    const char* label;
    // The word RAW marks where the hand-off address goes, since that address contains the server's
    // port and is known only at run time.
    const char* body;
    const char* trigger;
    const char* suffix;
    bool post;
  };
  const std::string raw =
      "client://loadgame|http://127.0.0.1:" + std::to_string(server_.port()) +
      "/g?windowsize=max";
  const std::vector<Case> cases = {
      {"link", "<a id=\"l\" href=\"RAW\">play</a>",
       "document.getElementById('l').click()", "", false},
      {"form get",
       "<form id=\"f\" method=\"get\" action=\"RAW\">"
       "<input name=\"u\" value=\"1\"></form>",
       "document.getElementById('f').submit()", "", false},
      {"form post",
       "<form id=\"f\" method=\"post\" action=\"RAW\">"
       "<input name=\"u\" value=\"alice\"><input name=\"k\" value=\"x y\">"
       "</form>",
       "document.getElementById('f').submit()", "", true},
      {"meta refresh", "<meta http-equiv=\"refresh\" content=\"0;url=RAW\">",
       nullptr, "", false},
      {"own load", "", nullptr, "", false},
  };
  for (const Case& c : cases) {
    Host host;
    std::string body = c.body;
    // Replaces the three letters of the first RAW. The case with an empty body has none, so find()
    // returns npos and the body is left alone.
    if (const size_t at = body.find("RAW"); at != std::string::npos) {
      body.replace(at, 3, raw);
    }
    server_.Page("/login", HtmlPage("Login", body));
    std::optional<BeforeNavigateArgs> handed_off;
    // Other addresses, such as the login page and about:blank, lack the marker and pass through.
    // The arguments are copied before cancel is set, and the new navigation and the stop are
    // issued from inside the callback, as the test means to allow.
    host.on_before = [&](BeforeNavigateArgs& args) {
      if (args.url.find(kHandOffMarker) != std::string::npos) {
        handed_off = args;
        args.cancel = true;
        host.browser().Navigate("about:blank");
        host.browser().Stop();
      }
    };
    ASSERT_TRUE(host.Load(server_.Url("/login"))) << c.label;
    if (c.trigger) {
      host.browser().ExecScript(c.trigger);
    } else if (std::string(c.label) == "own load") {
      // Only this case navigates from the window's side. The meta refresh case also has no
      // trigger, because its page sets off by itself as soon as it loads.
      host.browser().Navigate(raw);
    }
    ASSERT_TRUE(RunUntil([&] { return handed_off.has_value(); })) << c.label;
    // Waits for a state and not for the next document, because the blank page may have completed
    // already during the wait above.
    ASSERT_TRUE(RunUntil([&] {
      return host.browser().LocationURL() == "about:blank" &&
             !host.browser().Busy();
    })) << c.label;
    // Even a GET form leaves it as it is: the engine cannot add a query to
    // an address it cannot parse.
    EXPECT_EQ(handed_off->url, raw) << c.label;
    if (c.post) {
      ASSERT_TRUE(handed_off->post_data) << c.label;
      // The two fields in document order, with the space in "x y" sent as a plus sign.
      EXPECT_EQ(handed_off->post_data->body, "u=alice&k=x+y");
      EXPECT_EQ(handed_off->post_data->content_type,
                "application/x-www-form-urlencoded");
    } else {
      EXPECT_FALSE(handed_off->post_data) << c.label;
    }
    EXPECT_THAT(host.Texts(Event::Kind::kNavigateComplete),
                testing::Contains("about:blank"))
        << c.label;
  }
}

// The whole hand-off as the two windows do it: the launcher's page POSTs to
// the hand-off address, the launcher cancels and blanks itself, and the game
// window sends the same body, with the session, to the game address.
TEST_F(WebBrowserTest, HandedOffPostReachesTheGameServer) {
  PageResponse login;
  // The markup's &amp; is an ampersand in the field, so the ticket's value is "T-1 & 2". The user
  // is two characters written as six UTF-8 bytes.
  login.body = HtmlPage(
      "Login",
      "<form id=\"f\" method=\"post\" action=\"client://loadgame|" +
          server_.Url("/game") +
          "\"><input name=\"ticket\" value=\"T-1 &amp; 2\">"
          "<input name=\"user\" value=\"\xE7\x8E\xA9\xE5\xAE\xB6\"></form>");
  // The cookie is set in the launcher's view only. Finding it on the game's request later shows
  // that the session came along with the body.
  login.headers = {{"Set-Cookie", "sid=abc; Path=/"}};
  server_.Route("/login", login);
  server_.Page("/game", HtmlPage("Game", ""));
  Host launcher;
  Host game;
  launcher.on_before = [&](BeforeNavigateArgs& args) {
    const size_t at = args.url.find(kHandOffMarker);
    if (at == std::string::npos) {
      return;
    }
    // Everything happens inside the launcher's callback: its own navigation is refused, it is sent
    // to the blank page and stopped, and then the other window starts with the address, flags,
    // body and headers it was given.
    args.cancel = true;
    launcher.browser().Navigate("about:blank");
    launcher.browser().Stop();
    game.browser().Navigate(args.url.substr(18), args.flags, "_self",
                            args.post_data, args.headers);
  };
  ASSERT_TRUE(launcher.Load(server_.Url("/login")));
  launcher.browser().ExecScript("document.getElementById('f').submit()");
  ASSERT_TRUE(game.WaitForDocument());

  const std::optional<ServedRequest> served = LastRequestTo("/game");
  ASSERT_TRUE(served);
  EXPECT_EQ(served->method, "POST");
  // "T-1 & 2" turns into T-1+%26+2, with plus signs for the spaces and %26 for the ampersand, and
  // each of the six bytes of the user becomes one percent escape.
  EXPECT_EQ(served->body, "ticket=T-1+%26+2&user=%E7%8E%A9%E5%AE%B6");
  EXPECT_EQ(served->Header("Content-Type"),
            "application/x-www-form-urlencoded");
  EXPECT_THAT(served->Header("Cookie").value_or(""), HasSubstr("sid=abc"));
  EXPECT_THAT(
      game.TakeWithoutTitles(),
      ElementsAre(Before(server_.Url("/game")), Completed(server_.Url("/game")),
                  Document(), Download()));
  // The windows finish independently, so the launcher may still be busy with its blank page when
  // the game's document is complete.
  ASSERT_TRUE(RunUntil([&] { return !launcher.browser().Busy(); }));
  EXPECT_EQ(launcher.browser().LocationURL(), "about:blank");
}

// window.open opens a separate window with the session, from the page's own
// script and from the window's; the popup can open another and can close
// itself.
TEST_F(WebBrowserTest, WindowOpenMakesAPopupWithTheSession) {
  PageResponse login;
  login.body = HtmlPage("Logged in", "");
  login.headers = {{"Set-Cookie", "sid=s3ss10n; Path=/"}};
  server_.Route("/login", login);
  server_.Page("/portal",
               HtmlPage("Portal",
                        "<a id=\"open\" href=\"#\" onclick=\"window.open("
                        "'/popup?by=page', 'pay', 'width=320,height=240'); "
                        "return false\">open</a>"));
  server_.Page("/popup",
               HtmlPage("Recharge",
                        "<a id=\"more\" href=\"#\" onclick=\"window."
                        "open('/popup?by=popup'); return false\">m</a>"));
  Host host;
  ASSERT_TRUE(host.Load(server_.Url("/login")));
  ASSERT_TRUE(host.Load(server_.Url("/portal")));
  // The checks below count popup windows, so the test has to start with none open.
  ASSERT_TRUE(PopupWindows().empty());

  struct Case {
    const char* label;
    const char* script;
    const char* query;
  };
  // The query tells the two openers apart: by=page comes from the page's own click handler and
  // by=us from a script the window runs.
  for (const Case& c :
       {Case{"page script", "document.getElementById('open').click()",
             "by=page"},
        Case{"our script", "window.open('/popup?by=us', '_blank')", "by=us"}}) {
    // The first case leaves requests for /popup behind. With those still on record,
    // WaitForRequest() would return before the second popup had asked for anything.
    server_.ClearRequests();
    host.browser().ExecScript(c.script);
    ASSERT_TRUE(RunUntil([&] { return PopupWindows().size() == 1; }))
        << c.label;
    GtkWindow* popup = PopupWindows()[0];
    ASSERT_TRUE(WaitForRequest("/popup")) << c.label;
    const ServedRequest served = *LastRequestTo("/popup");
    EXPECT_EQ(served.query, c.query) << c.label;
    EXPECT_THAT(served.Header("Cookie").value_or(""), HasSubstr("sid=s3ss10n"))
        << c.label;
    // Title: the page's, with the site and a mark for plain http.
    const std::string host_port = "127.0.0.1:" + std::to_string(server_.port());
    // The window exists before its page has loaded, so the title may be null or something else at
    // first. The wait ends once it starts with the page's own title, and the full text is compared
    // after that.
    ASSERT_TRUE(RunUntil([&] {
      const char* title = gtk_window_get_title(popup);
      return title && std::string(title).find("Recharge") == 0;
    })) << c.label;
    EXPECT_EQ(std::string(gtk_window_get_title(popup)),
              "Recharge \u2014 Not secure: " + host_port);
    // A popup must not be taken for one of the program's own form windows.
    EXPECT_FALSE(platform::Application::Get().IsFormWindow(GTK_WIDGET(popup)));
    // The opener's events are not the popup's.
    EXPECT_THAT(host.Texts(Event::Kind::kBefore),
                testing::Not(testing::Contains(testing::HasSubstr("/popup"))));

    // Only the page's script asks for a size, 320 by 240, so only this case can check it.
    if (std::string(c.label) == "page script") {
      int width = 0;
      int height = 0;
      gtk_window_get_size(popup, &width, &height);
      EXPECT_EQ(width, 320);
      EXPECT_EQ(height, 240);
      // A popup opens popups of its own.
      RunUntil([&] {
        return Evaluate(PopupView(popup), "document.readyState") == "complete";
      });
      // The click runs in the popup's own view, so the second window is opened by the popup and
      // not by the first browser.
      Evaluate(PopupView(popup), "document.getElementById('more').click()");
      ASSERT_TRUE(RunUntil([&] { return PopupWindows().size() == 2; }));
      ASSERT_TRUE(RunUntil([&] {
        // The first popup's request is recorded under the same path, so the new one has to be
        // recognised by its query.
        for (const ServedRequest& r : server_.RequestsTo("/popup")) {
          if (r.query == "by=popup") {
            return true;
          }
        }
        return false;
      }));
      // Closes the window that the popup opened and spares the popup itself, which the end of the
      // loop still needs.
      for (GtkWindow* window : PopupWindows()) {
        if (window != popup) {
          Evaluate(PopupView(window), "window.close()");
        }
      }
      ASSERT_TRUE(RunUntil([&] { return PopupWindows().size() == 1; }));
    }
    // window.close() closes it.
    Evaluate(PopupView(popup), "window.close()");
    // Closing takes turns of the main loop. The next case expects exactly one popup, so this one
    // must be gone before it starts.
    ASSERT_TRUE(RunUntil([&] { return PopupWindows().empty(); })) << c.label;
  }
}

// One session for every view: a cookie set in one window is sent by the
// other.
TEST_F(WebBrowserTest, ViewsShareCookies) {
  // Only the first browser visits the page that sets the cookie. The second one can send it only
  // if both views use the same session.
  PageResponse login;
  login.body = HtmlPage("Logged in", "");
  login.headers = {{"Set-Cookie", "sid=shared1; Path=/"}};
  server_.Route("/login", login);
  server_.Page("/game", HtmlPage("Game", ""));
  Host launcher;
  Host game;
  ASSERT_TRUE(launcher.Load(server_.Url("/login")));
  ASSERT_TRUE(game.Load(server_.Url("/game")));
  EXPECT_THAT(LastRequestTo("/game")->Header("Cookie").value_or(""),
              HasSubstr("sid=shared1"));
}

// Runs the probe program that loads `url` in a fresh process with the given
// profile folders; returns its exit status.
int RunProbe(const std::string& profile, const std::string& url) {
  // On Linux this link names the running test program, so the probe is found beside it in support/
  // whatever the working directory is.
  g_autofree char* self = g_file_read_link("/proc/self/exe", nullptr);
  g_autofree char* dir = g_path_get_dirname(self);
  const std::string probe = std::string(dir) + "/support/web_cookie_probe";
  gchar** env = g_get_environ();
  // g_environ_setenv() may reallocate the list, so its result must replace the old pointer. Only
  // this copy is changed: the probe gets the private data and cache folders while the test process
  // keeps its own.
  env =
      g_environ_setenv(env, "XDG_DATA_HOME", (profile + "/data").c_str(), TRUE);
  env = g_environ_setenv(env, "XDG_CACHE_HOME", (profile + "/cache").c_str(),
                         TRUE);
  const gchar* argv[] = {probe.c_str(), url.c_str(), nullptr};
  gint status = -1;
  g_autoptr(GError) error = nullptr;
  // The probe's page comes from this process's server, so the loop must run
  // while the probe does.
  GPid pid = 0;
  // Started without blocking, since a blocking call would keep the server from answering the
  // probe. The do-not-reap flag leaves the child for the watch below, which could not collect its
  // status otherwise.
  bool spawned =
      g_spawn_async(nullptr, const_cast<gchar**>(argv), env,
                    G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr, &pid, &error);
  // The child has its own copy of the environment by now, and freeing the list here covers the
  // failure path as well.
  g_strfreev(env);
  if (!spawned) {
    ADD_FAILURE() << error->message;
    return -1;
  }
  struct Exit {
    bool done = false;
    gint status = -1;
  };
  // Shared with the watch, which may outlive this call if the probe hangs.
  auto exit = std::make_shared<Exit>();
  // The watch gets a heap-allocated shared_ptr of its own, and the destroy notifier deletes it
  // when the source goes away. The state therefore stays valid for the callback even after this
  // function has returned.
  g_child_watch_add_full(
      G_PRIORITY_DEFAULT, pid,
      [](GPid child, gint child_status, gpointer data) {
        auto& exit = *static_cast<std::shared_ptr<Exit>*>(data);
        exit->done = true;
        exit->status = child_status;
        g_spawn_close_pid(child);
      },
      new std::shared_ptr<Exit>(exit),
      [](gpointer data) { delete static_cast<std::shared_ptr<Exit>*>(data); });
  // Runs the loop for up to 60 seconds, which serves the probe's page and delivers its exit. On a
  // timeout the failure is recorded and the status keeps its initial -1.
  EXPECT_TRUE(RunUntil([&] { return exit->done; }, 60000));
  status = exit->status;
  // Reduces the raw wait status to 0 for a normal exit with code 0 and to 1 for anything else, so
  // an exit code of 3 or death by a signal both give 1.
  return g_spawn_check_wait_status(status, nullptr) ? 0 : 1;
}

TEST_F(WebBrowserTest, PersistentCookieSurvivesARestart) {
  PageResponse set;
  set.body = HtmlPage("Set", "");
  // Max-Age=86400 keeps the first cookie for one day, which makes it persistent. The second has no
  // lifetime, so it belongs to the session and must end with the first probe process.
  set.headers = {{"Set-Cookie", "keep=forever; Path=/; Max-Age=86400"},
                 {"Set-Cookie", "session=gone; Path=/"}};
  server_.Route("/set", set);
  server_.Page("/check", HtmlPage("Check", ""));
  // A writable array, because g_mkdtemp() replaces the six X characters in place to make the
  // folder's name unique.
  char pattern[] = "/tmp/zerikath-probe-XXXXXX";
  const std::string profile = g_mkdtemp(pattern);

  // Two separate processes share one profile folder. What the second one sends can only have come
  // from disk.
  ASSERT_EQ(RunProbe(profile, server_.Url("/set")), 0);
  ASSERT_EQ(RunProbe(profile, server_.Url("/check")), 0);
  const std::optional<ServedRequest> check = LastRequestTo("/check");
  ASSERT_TRUE(check);
  const std::string cookies = check->Header("Cookie").value_or("");
  EXPECT_THAT(cookies, HasSubstr("keep=forever"));
  EXPECT_THAT(cookies, testing::Not(HasSubstr("session=gone")));

  // The profile is the player's alone.
  GStatBuf info;
  ASSERT_EQ(g_stat((profile + "/data/zerikath").c_str(), &info), 0);
  // The mask strips the file type bits, and 0700 leaves read, write and search permission to the
  // owner alone.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  ASSERT_EQ(g_stat((profile + "/cache/zerikath").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  std::error_code ignored;
  // The overload with an error code doesn't throw, so leftovers in the temporary folder can't fail
  // the test.
  std::filesystem::remove_all(profile, ignored);
}

TEST_F(WebBrowserTest, CrashedPageShowsRecoveryAndOtherViewsGoOn) {
  server_.Page("/game", HtmlPage("Game", "<p>game</p>"));
  server_.Page("/other", HtmlPage("Other", "<p>other</p>"));
  Host crashing;
  Host other;
  ASSERT_TRUE(crashing.Load(server_.Url("/game")));
  ASSERT_TRUE(other.Load(server_.Url("/other")));
  crashing.Take();

  // Ends the engine process behind one view. The recovery page that follows counts as the next
  // completed document, so the ordinary wait works for it.
  webkit_web_view_terminate_web_process(crashing.view());
  ASSERT_TRUE(crashing.WaitForDocument());
  EXPECT_EQ(crashing.Evaluate("document.title"), "This page stopped working");
  // The recovery page stands in under the lost page's address: the title is its own, but the
  // reported location is still the game. It completes without a before-navigate, since no one
  // asked to go anywhere.
  EXPECT_EQ(crashing.browser().LocationURL(), server_.Url("/game"));
  EXPECT_EQ(crashing.Count(Event::Kind::kBefore), 0);
  EXPECT_THAT(crashing.Texts(Event::Kind::kNavigateComplete),
              ElementsAre(server_.Url("/game")));
  EXPECT_EQ(crashing.Evaluate("document.getElementById('reload').href"),
            server_.Url("/game"));

  // The other window never noticed.
  EXPECT_EQ(other.Evaluate("document.title"), "Other");
  // The other view must not only keep its page but also still be able to load a new one.
  ASSERT_TRUE(other.Load(server_.Url("/game")));
  EXPECT_EQ(other.Evaluate("document.title"), "Game");

  // The recovery page's link loads the page again, as a navigation of the
  // page's own.
  server_.ClearRequests();
  // Unlike the recovery page itself, following its link is an ordinary navigation. Since the
  // events were last taken before the crash, the single before-navigate found below can only be
  // this click.
  crashing.browser().ExecScript("document.getElementById('reload').click()");
  ASSERT_TRUE(crashing.WaitForDocument());
  EXPECT_EQ(crashing.Evaluate("document.title"), "Game");
  EXPECT_THAT(crashing.Texts(Event::Kind::kBefore),
              ElementsAre(server_.Url("/game")));
}

TEST_F(WebBrowserTest, BadAddressesDoNotBreakTheBrowser) {
  server_.Page("/page", HtmlPage("Page", ""));
  for (const char* address :
       {"", "http://[bad", "no-such-scheme://x/y", "not an address at all",
        "http://", "client://loadgame|"}) {
    // A new browser for each address, so the event counts start at zero and no bad address can
    // affect the next.
    Host host;
    host.browser().Navigate(address);
    // Nothing may arrive at all, so there is nothing to wait for but quiet.
    RunFor(500);
    RunUntil([&] { return !host.browser().Busy(); });
    // Each navigation that started completes once, with the engine's error
    // page, whose own load raises no before-navigate.
    EXPECT_EQ(host.Count(Event::Kind::kNavigateComplete),
              host.Count(Event::Kind::kBefore))
        << address;
    // Comparing counts and not fixed numbers covers both outcomes: an address that starts nothing
    // gives zero on both sides, and one that fails in the engine gives one error page on both.
    EXPECT_EQ(host.Count(Event::Kind::kNavigateComplete),
              host.Count(Event::Kind::kDocument))
        << address;
    EXPECT_GE(host.Count(Event::Kind::kDownload),
              host.Count(Event::Kind::kDocument))
        << address;
    // A failed load ends with a download-complete even without a document.
    if (host.Count(Event::Kind::kBefore) > 0) {
      EXPECT_GE(host.Count(Event::Kind::kDownload), 1) << address;
    }
    // Runs a script in whatever state the bad address left, an error page or no document at all.
    // The normal load after it shows that the browser is still usable.
    host.browser().ExecScript("document.title");
    ASSERT_TRUE(host.Load(server_.Url("/page"))) << address;
    EXPECT_EQ(host.Evaluate("document.title"), "Page") << address;
  }
}

}  // namespace
