// What the window hears of each navigation before it happens: the request
// of every kind of navigation a page makes, and the window's power to cancel
// it, against the real engine and a loopback page server.
#include "browser/web_browser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "browser/model/form_encoding.h"
#include "launcher/hand_off_address.h"
#include "platform/application.h"
#include "tests/support/browser_host.h"
#include "tests/support/exception_reports.h"
#include "tests/support/main_loop.h"
#include "tests/support/page_server.h"

namespace {

using browser::BeforeNavigateArgs;
using browser::PostData;
using test_support::BrowserHost;
using test_support::HtmlPage;
using test_support::PageServer;
using test_support::RunUntil;
using test_support::ServedRequest;
using testing::ElementsAre;
using testing::HasSubstr;
using Kind = test_support::BrowserEvent::Kind;

using launcher::kHandOffMarker;

// The test framework builds a new fixture for every test, so each test, and each parameter of a
// parameterized one, starts with its own server with no pages set and no requests recorded. A
// BrowserHost is a local of the test body and is therefore destroyed before the server it loads
// from.
class WebBrowserPolicyTest : public testing::Test {
 protected:
  PageServer server_;
};

// What the page itself does: each case loads a start page, runs a script in
// it and expects OnBeforeNavigate2 for `expected_path` with or without a
// body; the body must be what the server then received.
struct PageNavigationCase {
  // Names the case in failure messages and, once cleaned up, in the test's own name, so it must
  // stay distinct from the others even after punctuation becomes underscores.
  const char* label;
  // Body markup of /start; it must hold the elements that the trigger looks up by id or by frame
  // index.
  const char* start_body;
  const char* trigger;
  // Path plus query as the server should see it. The whole string makes the expected address,
  // while the part before the question mark finds the recorded request.
  const char* expected_target;
  const char* expected_method;
  // Empty for a navigation that must carry no body. Otherwise it also chooses how the bodies are
  // compared: by decoded fields for multipart, byte for byte for the rest.
  std::optional<browser::FormEnctype> enctype;
};

// The test framework finds this by argument-dependent lookup, so it must stay in the namespace of
// the struct. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const PageNavigationCase& c, std::ostream* os) {
  *os << c.label;
}

class PageNavigationTest
    : public WebBrowserPolicyTest,
      public testing::WithParamInterface<PageNavigationCase> {};

// Compares two records of one navigation: the arguments the window was given beforehand and the
// request the server got. Agreement between them shows that the window is told what is really
// sent, not merely something plausible.
TEST_P(PageNavigationTest, ReachesBeforeNavigateWithItsRequest) {
  const PageNavigationCase& c = GetParam();
  BrowserHost host;
  server_.Page("/start", HtmlPage("Start", c.start_body));
  server_.Page("/frame", HtmlPage("Frame", "<p>frame</p>"));
  server_.Page("/target", HtmlPage("Target", "<p>target</p>"));
  // The start page's own frames have loaded by now: Load waits for the
  // browser to go idle.
  ASSERT_TRUE(host.Load(server_.Url("/start")));
  host.Take();
  // Take drops the recorded events but leaves before_args alone, so the entries of the start page
  // are skipped by remembering how many there were.
  const size_t before_count = host.before_args().size();

  host.browser().ExecScript(c.trigger);
  const std::string expected = server_.Url(c.expected_target);
  // No start page loads /target or /frame by itself, so the first request to either comes from the
  // trigger. Waiting for it first matters, because just after the script is asked for the browser
  // may still be idle from the previous load, and WaitForIdle alone could end too early.
  ASSERT_TRUE(RunUntil([&] {
    return !server_.RequestsTo("/target").empty() ||
           !server_.RequestsTo("/frame").empty();
  })) << c.label;
  ASSERT_TRUE(host.WaitForIdle()) << c.label;

  std::optional<BeforeNavigateArgs> seen;
  // Keeps a copy of the last new entry with the expected address. Entries for other addresses are
  // passed over rather than counted as failures.
  for (size_t i = before_count; i < host.before_args().size(); ++i) {
    if (host.before_args()[i].url == expected) {
      seen = host.before_args()[i];
    }
  }
  ASSERT_TRUE(seen) << c.label;
  // Requests are looked up by path without the query: "/target?x=1" becomes "/target". With no
  // question mark, find returns npos and substr keeps the whole string.
  const std::string path =
      std::string(c.expected_target)
          .substr(0, std::string(c.expected_target).find('?'));
  std::optional<ServedRequest> served = server_.LastRequestTo(path);
  ASSERT_TRUE(served) << c.label;
  EXPECT_EQ(served->method, c.expected_method) << c.label;
  EXPECT_EQ(served->Target(), c.expected_target) << c.label;

  // The engine's own request headers come along.
  bool has_user_agent = false;
  for (const auto& [name, value] : seen->headers) {
    has_user_agent = has_user_agent || name == "User-Agent";
  }
  EXPECT_TRUE(has_user_agent) << c.label;

  // The checks below dereference both the enctype and the posted data, so cases without a body
  // have to end here.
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
    // The Content-Type header is passed along because it names the boundary, without which a
    // multipart body cannot be split into fields.
    const auto sent = browser::DecodeForm({*sent_type, served->body});
    ASSERT_TRUE(ours && sent) << c.label;
    EXPECT_EQ(ours->entries, sent->entries) << c.label;
    EXPECT_THAT(post.content_type, HasSubstr("multipart/form-data; boundary="));
  } else {
    // These encodings have no random part, so the bytes must be identical. A space written as %20
    // on one side and + on the other would fail here although both decode to the same field.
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

// The cases cover what could mislead code that rebuilds a request from a form. Inputs named
// "action" or "method" hide the form's own properties of those names. A nameless button adds
// nothing, so "a b" gives just q=a+b. submit() has no submitting button, and formaction and
// formmethod on a button override a form that says GET to /elsewhere. The srcdoc frame has no
// address of its own, so its action resolves against the page around it.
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
            "<input name=\"method\" value=\"shadow\">"
            "<input name=\"hasAttribute\" value=\"shadow\">"
            "<input name=\"ownerDocument\" value=\"shadow\">" FORM_FIELDS
            "</form>",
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
      // Test names may hold only letters, digits and underscores, so "form post by submit()"
      // becomes "form_post_by_submit__".
      std::string name = info.param.label;
      for (char& ch : name) {
        // The cast is needed because isalnum is undefined for negative values, which a plain char
        // can have.
        if (!std::isalnum(static_cast<unsigned char>(ch))) {
          ch = '_';
        }
      }
      return name;
    });

// Cancelling stops each kind of navigation before any request is made and
// before any completion event.
TEST_F(WebBrowserPolicyTest, CancelStopsTheNavigation) {
  struct Case {
    const char* label;
    // Null means the window navigates by itself instead of running a script in the page.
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
  server_.Page("/after", HtmlPage("After", ""));
  // Each case gets a new browser but shares the server, so a request to /blocked that slipped
  // through in one case also fails the cases after it.
  for (const Case& c : cases) {
    BrowserHost host;
    ASSERT_TRUE(host.Load(server_.Url("/start"))) << c.label;
    // Drops the completion of /start, so that the check at the end can demand /after as the only
    // one.
    host.Take();
    bool cancelled = false;
    // Cancels just the one address; the later load of /after passes through the same handler and
    // must be let go.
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
    // The decision must have been made before /after is asked for. Otherwise the newer navigation
    // could replace the blocked one, and the test would pass without any cancelling.
    ASSERT_TRUE(RunUntil([&] { return cancelled; })) << c.label;
    EXPECT_EQ(host.browser().LocationURL(), server_.Url("/start")) << c.label;
    // A wrongly allowed load would have started before the page's next
    // navigation, asked for only now.
    host.browser().ExecScript("location.href = '/after'");
    ASSERT_TRUE(host.WaitForDocument()) << c.label;
    EXPECT_TRUE(server_.RequestsTo("/blocked").empty()) << c.label;
    EXPECT_THAT(host.Texts(Kind::kNavigateComplete),
                ElementsAre(server_.Url("/after")))
        << c.label;
  }
}

// A page that hands off to the game: whichever way it goes there, the raw
// address reaches OnBeforeNavigate2 unchanged, and the window can cancel it,
// blank itself and stop, as the launcher does.
TEST_F(WebBrowserPolicyTest, HandOffAddressArrivesUnchanged) {
  struct Case {
    const char* label;
    const char* body;
    // Null for two cases: the meta refresh, which leaves the page unaided, and the window's own
    // load, which is told apart by its label below.
    const char* trigger;
    bool post;
  };
  const std::string raw =
      "client://loadgame|http://127.0.0.1:" + std::to_string(server_.port()) +
      "/g?windowsize=max";
  const std::vector<Case> cases = {
      {"link", "<a id=\"l\" href=\"RAW\">play</a>",
       "document.getElementById('l').click()", false},
      {"form get",
       "<form id=\"f\" method=\"get\" action=\"RAW\">"
       "<input name=\"u\" value=\"1\"></form>",
       "document.getElementById('f').submit()", false},
      {"form post",
       "<form id=\"f\" method=\"post\" action=\"RAW\">"
       "<input name=\"u\" value=\"alice\"><input name=\"k\" value=\"x y\">"
       "</form>",
       "document.getElementById('f').submit()", true},
      {"meta refresh", "<meta http-equiv=\"refresh\" content=\"0;url=RAW\">",
       nullptr, false},
      {"own load", "", nullptr, false},
  };
  for (const Case& c : cases) {
    BrowserHost host;
    std::string body = c.body;
    // Puts the address in place of the three-letter placeholder. Each body has at most one, and
    // the empty body of the own load has none and stays as it is.
    if (const size_t at = body.find("RAW"); at != std::string::npos) {
      body.replace(at, 3, raw);
    }
    server_.Page("/login", HtmlPage("Login", body));
    std::optional<BeforeNavigateArgs> handed_off;
    // Set before /login is loaded, because the meta refresh has no delay and may fire before Load
    // returns.
    host.on_before = [&](BeforeNavigateArgs& args) {
      if (args.url.find(kHandOffMarker) != std::string::npos) {
        // Copied at once, since args is only a reference for the length of the call and the checks
        // run much later. The navigation to about:blank is then started from inside the handler,
        // while the hand-off is still being decided.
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
      host.browser().Navigate(raw);
    }
    ASSERT_TRUE(RunUntil([&] { return handed_off.has_value(); })) << c.label;
    // Both conditions are needed: the address alone could already be the blank one while the
    // browser is still busy.
    ASSERT_TRUE(RunUntil([&] {
      return host.browser().LocationURL() == "about:blank" &&
             !host.browser().Busy();
    })) << c.label;
    // Even a GET form leaves it as it is: the engine cannot add a query to
    // an address it cannot parse.
    EXPECT_EQ(handed_off->url, raw) << c.label;
    if (c.post) {
      ASSERT_TRUE(handed_off->post_data) << c.label;
      // Fields come in document order, and the space in "x y" is sent as a plus sign.
      EXPECT_EQ(handed_off->post_data->body, "u=alice&k=x+y");
      EXPECT_EQ(handed_off->post_data->content_type,
                "application/x-www-form-urlencoded");
    } else {
      EXPECT_FALSE(handed_off->post_data) << c.label;
    }
    // Nothing is taken from the record in this test, so the completion of /login may be there too;
    // the blank page only has to be among them.
    EXPECT_THAT(host.Texts(Kind::kNavigateComplete),
                testing::Contains("about:blank"))
        << c.label;
  }
}

// A window whose handler throws while deciding never lets the navigation
// through, and the report does not hold up the engine's signal: the page
// goes on while the report is open.
TEST_F(WebBrowserPolicyTest, ExceptionWhileDecidingCancelsTheNavigation) {
  server_.Page("/start",
               HtmlPage("Start", "<a id=\"l\" href=\"/blocked\">l</a>"));
  server_.Page("/blocked", HtmlPage("Blocked", ""));
  server_.Page("/after", HtmlPage("After", ""));
  BrowserHost host;
  ASSERT_TRUE(host.Load(server_.Url("/start")));
  host.on_before = [&](BeforeNavigateArgs& args) {
    if (args.url == server_.Url("/blocked")) {
      throw std::runtime_error("handler failed");
    }
  };
  platform::Application& application = platform::Application::Get();
  // The first round is the window's own navigation, the second a link click in the page. Both go
  // through the same throwing handler.
  for (const bool own : {true, false}) {
    // Drops the events of the load of /start that came before this round, whether from the setup
    // or from the end of the previous round.
    host.Take();
    if (own) {
      host.browser().Navigate(server_.Url("/blocked"));
    } else {
      host.browser().ExecScript("document.getElementById('l').click()");
    }
    // The report shows that the handler has run and thrown, so the navigation to /after cannot
    // overtake the one being tested.
    ASSERT_TRUE(RunUntil([&] { return application.ShowsException(); })) << own;
    // The report is still open: the navigation is over all the same, and
    // the page goes on.
    host.browser().ExecScript("location.href = '/after'");
    ASSERT_TRUE(host.WaitForDocument()) << own;
    EXPECT_TRUE(application.ShowsException()) << own;
    EXPECT_TRUE(server_.RequestsTo("/blocked").empty()) << own;
    EXPECT_THAT(host.Texts(Kind::kNavigateComplete),
                ElementsAre(server_.Url("/after")))
        << own;
    // A report left open would satisfy the next round's wait before its own handler had thrown.
    test_support::CloseExceptionReports();
    // The page is now /after, which has no link, so the second round needs /start back for its
    // click. The handler is still set but throws for /blocked alone.
    ASSERT_TRUE(host.Load(server_.Url("/start")));
  }
}

}  // namespace
