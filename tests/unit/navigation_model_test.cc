// The browser's sequencing fed with engine event sequences, stale and
// out-of-order ones among them: what it starts, what the window sees.
#include "browser/model/navigation_model.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using browser::NavigationModel;
using Trigger = NavigationModel::Trigger;

// Plays a script of steps against the model and writes down, in order,
// every load it starts and every event it raises.
class Player : public NavigationModel::Delegate {
 public:
  Player() : model_(*this) {}

  void StartLoad(const NavigationModel::Load& load) override {
    using Kind = NavigationModel::Load::Kind;
    switch (load.kind) {
      case Kind::kAddress:
        Log("load " + load.url + HeadersText(load.headers) +
            (load.body_dropped ? " without body" : ""));
        break;
      case Kind::kReplayPage:
        Log("replay page " + load.url + " as " + load.base);
        break;
      case Kind::kErrorPage:
        Log("error page " + load.url + ": " + load.message);
        break;
      case Kind::kCrashPage:
        Log("crash page " + load.url);
        break;
    }
  }
  void SubmitReplay(NavigationModel::Id,
                    const std::string& url,
                    const browser::Headers& headers) override {
    Log("submit replay " + url + HeadersText(headers));
  }
  void WaitForPaint(NavigationModel::Id id) override {
    painting_ = id;
    Log("wait for paint");
  }
  void StopEngine() override { Log("stop engine"); }
  void DocumentCommitted(NavigationModel::Id) override {}
  void NavigateComplete(const std::string& url) override {
    Log("NavigateComplete2 " + url);
  }
  void DocumentComplete() override { Log("DocumentComplete"); }
  void DownloadComplete() override { Log("DownloadComplete"); }

  // One step of a script: a window operation, an engine event or a
  // question about the model's state.
  void Play(const std::string& step) {
    std::istringstream in(step);
    std::string verb;
    std::string url;
    std::string rest;
    in >> verb >> url;
    std::getline(in >> std::ws, rest);
    if (verb == "navigate") {
      model_.Navigate({url, {}, {}});
    } else if (verb == "navigate-with-header") {
      model_.Navigate({url, {}, {{"X-Token", rest}, {"Content-Length", "9"}}});
    } else if (verb == "navigate-post" || verb == "navigate-post-unsent") {
      // A form that the page http://login/ sent, or a body from no page.
      browser::PostData post{"application/x-www-form-urlencoded", rest};
      if (verb == "navigate-post") {
        post.sender = "http://login/";
      }
      model_.Navigate({url, post, {{"X-Token", "t"}, {"Content-Type", "x/y"}}});
    } else if (verb == "navigate-json") {
      model_.Navigate({url, browser::PostData{"application/json", rest}, {}});
    } else if (verb == "stop") {
      model_.Stop();
    } else if (verb == "policy" || verb == "link" || verb == "form") {
      Decide(url,
             verb == "policy" ? Trigger::kLoad
             : verb == "link" ? Trigger::kPageAction
                              : Trigger::kFormSubmission,
             rest != "cancel");
    } else if (verb == "started") {
      model_.OnLoadStarted();
    } else if (verb == "committed") {
      model_.OnLoadCommitted(url);
    } else if (verb == "failed") {
      model_.OnLoadFailed(url, rest);
    } else if (verb == "cancelled") {
      model_.OnLoadFailed(url, std::nullopt);
    } else if (verb == "finished") {
      model_.OnLoadFinished();
    } else if (verb == "painted") {
      model_.OnPainted(painting_);
    } else if (verb == "crashed") {
      model_.OnWebProcessGone(url);
    } else if (verb == "busy?") {
      Log(model_.Busy() ? "busy" : "idle");
    } else if (verb == "hidden?") {
      Log(model_.HidesDocument() ? "hidden" : "shown");
    } else {
      ADD_FAILURE() << "unknown step: " << step;
    }
  }

  NavigationModel& model() { return model_; }
  const std::vector<std::string>& log() const { return log_; }

  // Runs inside the window's before-navigate handler, which may re-enter
  // the model as the launcher does.
  std::function<void()> on_ask;

 private:
  void Decide(const std::string& url, Trigger trigger, bool allow) {
    const NavigationModel::Decision decision =
        model_.OnNavigationPolicy(url, trigger);
    if (decision.ask_window) {
      std::string text = "ask " + url;
      if (decision.replay) {
        text += " post " + decision.replay->post_data->body +
                HeadersText(decision.replay->headers);
      }
      Log(text + (allow ? "" : ", cancelled"));
      if (on_ask) {
        std::exchange(on_ask, nullptr)();
      }
    } else {
      Log("pass " + url);
    }
    model_.OnPolicyAnswered(decision.id, allow);
  }

  static std::string HeadersText(const browser::Headers& headers) {
    std::string text;
    for (const auto& [name, value] : headers) {
      text += " " + name + ": " + value;
    }
    return text;
  }

  void Log(const std::string& entry) { log_.push_back(entry); }

  NavigationModel model_;
  std::vector<std::string> log_;
  NavigationModel::Id painting_ = 0;
};

struct Case {
  const char* name;
  std::vector<std::string> steps;
  std::vector<std::string> expected;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class NavigationModelTest : public testing::TestWithParam<Case> {};

TEST_P(NavigationModelTest, StartsAndRaises) {
  Player player;
  for (const std::string& step : GetParam().steps) {
    player.Play(step);
  }
  EXPECT_THAT(player.log(), testing::ElementsAreArray(GetParam().expected));
}

// One blank page's whole life, as the engine reports it.
#define BLANK_LOADS \
  "policy about:blank", "started", "committed about:blank", "finished"
#define BLANK_RAISES                                                      \
  "ask about:blank", "NavigateComplete2 about:blank", "DocumentComplete", \
      "DownloadComplete", "wait for paint"

INSTANTIATE_TEST_SUITE_P(
    Sequences,
    NavigationModelTest,
    testing::Values(
        Case{"BlankThenLogIn",
             {"navigate about:blank", "navigate http://login/", "busy?",
              BLANK_LOADS, "busy?", "painted", "policy http://login/",
              "started", "committed http://login/", "finished", "busy?"},
             {"load about:blank", "busy", BLANK_RAISES, "busy",
              "load http://login/", "ask http://login/",
              "NavigateComplete2 http://login/", "DocumentComplete",
              "DownloadComplete", "idle"}},
        // Channel 0 asks for two blank pages in a row: one blank page shows,
        // and it stays until an address is typed.
        Case{"TwoBlanksThenLogIn",
             {"navigate about:blank", "navigate about:blank", BLANK_LOADS,
              "busy?", "painted", "busy?", "navigate http://login/",
              "policy http://login/", "started", "committed http://login/",
              "finished"},
             {"load about:blank", BLANK_RAISES, "idle", "idle",
              "load http://login/", "ask http://login/",
              "NavigateComplete2 http://login/", "DocumentComplete",
              "DownloadComplete"}},
        Case{"TwoBlanksAndLogInAtOnce",
             {"navigate about:blank", "navigate about:blank",
              "navigate http://login/", BLANK_LOADS, "painted"},
             {"load about:blank", BLANK_RAISES, "load http://login/"}},
        // Waiting navigations start in the order they were asked for, each
        // once the one before has committed, and a blank page among them
        // holds back the ones behind it again.
        Case{"WaitingNavigationsKeepTheirOrder",
             {"navigate about:blank", "navigate http://a/",
              "navigate about:blank", "navigate http://b/", BLANK_LOADS,
              "painted", "policy http://a/", "started", "navigate http://c/",
              "committed http://a/", BLANK_LOADS, "painted", "busy?"},
             {"load about:blank", BLANK_RAISES, "load http://a/",
              "ask http://a/", "NavigateComplete2 http://a/",
              "load about:blank", BLANK_RAISES, "load http://b/", "busy"}},
        // A waiting navigation the window cancels lets the next one go.
        Case{"CancelledWaitingNavigationStartsTheNext",
             {"navigate about:blank", "navigate http://a/",
              "navigate http://b/", BLANK_LOADS, "painted",
              "policy http://a/ cancel", "policy http://b/", "started",
              "committed http://b/", "finished", "busy?"},
             {"load about:blank", BLANK_RAISES, "load http://a/",
              "ask http://a/, cancelled", "load http://b/", "ask http://b/",
              "NavigateComplete2 http://b/", "DocumentComplete",
              "DownloadComplete", "idle"}},
        // Scripts the window runs at the blank page's commit must land and
        // be drawn first: nothing starts at the commit.
        Case{"NothingStartsBeforeTheBlankPageIsDrawn",
             {"navigate about:blank", "navigate http://login/",
              "policy about:blank", "started", "committed about:blank",
              "finished"},
             {"load about:blank", BLANK_RAISES}},
        Case{"NavigationAskedForBeforeTheFirstCommitReplacesTheFirst",
             {"navigate http://a/", "policy http://a/", "started",
              "navigate http://b/", "cancelled http://a/", "finished", "busy?",
              "policy http://b/", "started", "committed http://b/", "finished",
              "busy?"},
             {"load http://a/", "ask http://a/", "load http://b/",
              "DownloadComplete", "busy", "ask http://b/",
              "NavigateComplete2 http://b/", "DocumentComplete",
              "DownloadComplete", "idle"}},
        // The end of the load the blank page replaced arrives after the
        // blank page was asked for: it is not the blank page's end.
        Case{"StaleFinishOfThePageBeforeTheBlank",
             {"navigate http://login/", "policy http://login/", "started",
              "navigate about:blank", "navigate http://next/",
              "cancelled http://login/", "finished", "busy?", BLANK_LOADS,
              "painted"},
             {"load http://login/", "ask http://login/", "load about:blank",
              "DownloadComplete", "busy", BLANK_RAISES, "load http://next/"}},
        // The engine asks about two loads given at once and starts only the
        // later one.
        Case{"DecidedButNeverStarted",
             {"navigate http://a/", "navigate http://b/", "policy http://a/",
              "policy http://b/", "started", "committed http://b/", "finished",
              "busy?"},
             {"load http://a/", "load http://b/", "ask http://a/",
              "ask http://b/", "NavigateComplete2 http://b/",
              "DocumentComplete", "DownloadComplete", "idle"}},
        // The engine may write an address otherwise than it was given.
        Case{"RewrittenAddressStillEndsTheNavigation",
             {"navigate http://host:81", "policy http://host:81/", "started",
              "committed http://host:81/", "finished", "busy?"},
             {"load http://host:81", "ask http://host:81/",
              "NavigateComplete2 http://host:81/", "DocumentComplete",
              "DownloadComplete", "idle"}},
        // A frame of the old page navigates while our load waits to start.
        Case{"FrameNavigationMeanwhile",
             {"navigate http://next/", "link http://frame/",
              "policy http://next/", "started", "committed http://next/",
              "finished", "busy?"},
             {"load http://next/", "ask http://frame/", "ask http://next/",
              "NavigateComplete2 http://next/", "DocumentComplete",
              "DownloadComplete", "idle"}},
        Case{"PageNavigation",
             {"link http://x/", "started", "committed http://x/", "finished",
              "busy?"},
             {"ask http://x/", "NavigateComplete2 http://x/",
              "DocumentComplete", "DownloadComplete", "idle"}},
        Case{"WindowCancelsItsBlankPage",
             {"navigate about:blank", "navigate http://login/",
              "policy about:blank cancel", "busy?"},
             {"load about:blank", "ask about:blank, cancelled",
              "load http://login/", "busy"}},
        Case{"WindowCancelsItsNavigation",
             {"navigate client://loadgame|x",
              "policy client://loadgame|x cancel", "busy?"},
             {"load client://loadgame|x", "ask client://loadgame|x, cancelled",
              "idle"}},
        Case{"EmptyAddressIsNoNavigation", {"navigate", "busy?"}, {"idle"}},
        Case{"HeadersGoWithTheLoadButNotTheEngineOwnedOnes",
             {"navigate-with-header http://game/ abc"},
             {"load http://game/ X-Token: abc"}},
        // A POST is replayed by a page of the browser's own, which the
        // window never sees; its form's submission is the window's
        // navigation, with the window's body and headers.
        Case{"ReplayPhases",
             {"navigate-post http://game/ a=1&b=x+y", "policy http://login/",
              "started", "committed http://login/", "hidden?", "busy?",
              "finished", "busy?", "form http://game/", "started",
              "committed http://game/", "hidden?", "finished", "busy?"},
             {"replay page http://game/ as http://login/", "pass http://login/",
              "hidden", "busy", "submit replay http://game/ X-Token: t", "busy",
              "ask http://game/ post a=1&b=x+y X-Token: t",
              "NavigateComplete2 http://game/", "shown", "DocumentComplete",
              "DownloadComplete", "idle"}},
        Case{"ReplayPageThatFailsEndsTheNavigation",
             {"navigate-post http://game/ a=1", "policy http://login/",
              "started", "failed http://login/ broken", "finished", "busy?"},
             {"replay page http://game/ as http://login/", "pass http://login/",
              "DownloadComplete", "idle"}},
        Case{"WindowCancelsTheReplayedPost",
             {"navigate-post http://game/ a=1", "policy http://login/",
              "started", "committed http://login/", "finished",
              "form http://game/ cancel", "busy?"},
             {"replay page http://game/ as http://login/", "pass http://login/",
              "submit replay http://game/ X-Token: t",
              "ask http://game/ post a=1 X-Token: t, cancelled", "idle"}},
        // A body from no page is sent from a blank page: the engine's
        // blank commit is that page, not a port it refused; once the form
        // has gone, the target is what a blank commit stands for.
        Case{
            "ReplayFromNoPage",
            {"navigate-post-unsent http://game:6000/ a=1", "policy about:blank",
             "started", "committed about:blank", "finished",
             "form http://game:6000/", "started", "committed about:blank"},
            {"replay page http://game:6000/ as about:blank", "pass about:blank",
             "submit replay http://game:6000/ X-Token: t",
             "ask http://game:6000/ post a=1 X-Token: t",
             "error page http://game:6000/: "
             "Not allowed to use restricted network port"}},
        Case{"BodyThatIsNoFormGoesWithout",
             {"navigate-json http://game/ {}"},
             {"load http://game/ without body"}},
        // The page's process goes away while the log-in page waits: the
        // crash page shows, and nothing that waited is started.
        Case{"CrashPage",
             {"navigate about:blank", "navigate http://login/",
              "policy about:blank", "started", "crashed about:blank", "started",
              "committed about:blank", "finished", "busy?"},
             {"load about:blank", "ask about:blank", "crash page about:blank",
              "NavigateComplete2 about:blank", "DocumentComplete",
              "DownloadComplete", "idle"}},
        // The engine shows a page in place of another without asking.
        Case{"ErrorPage",
             {"navigate http://down/", "policy http://down/", "started",
              "failed http://down/ Connection refused", "finished", "busy?",
              "started", "committed http://down/", "finished", "busy?"},
             {"load http://down/", "ask http://down/",
              "error page http://down/: Connection refused", "DownloadComplete",
              "busy", "NavigateComplete2 http://down/", "DocumentComplete",
              "DownloadComplete", "idle"}},
        // A later navigation to the same address is the window's to decide.
        Case{"NavigationToTheErrorPagesAddress",
             {"navigate http://down/", "policy http://down/", "started",
              "failed http://down/ refused", "finished", "started",
              "committed http://down/", "finished", "link http://down/"},
             {"load http://down/", "ask http://down/",
              "error page http://down/: refused", "DownloadComplete",
              "NavigateComplete2 http://down/", "DocumentComplete",
              "DownloadComplete", "ask http://down/"}},
        Case{"PageNavigationThatFailsGetsAnErrorPage",
             {"link http://x/", "started", "failed http://x/ gone", "finished"},
             {"ask http://x/", "error page http://x/: gone",
              "DownloadComplete"}},
        // The engine refuses some ports by committing an empty page.
        Case{"RefusedPortGetsAnErrorPage",
             {"navigate http://host:9/", "policy http://host:9/", "started",
              "committed about:blank", "finished", "busy?"},
             {"load http://host:9/", "ask http://host:9/",
              "error page http://host:9/: Not allowed to use restricted "
              "network port",
              "DownloadComplete", "busy"}},
        Case{"PageNavigationToARefusedPortGetsAnErrorPage",
             {"link http://host:9/", "started", "committed about:blank",
              "finished"},
             {"ask http://host:9/",
              "error page http://host:9/: Not allowed to use restricted "
              "network port",
              "DownloadComplete"}},
        // A blank page asked for while another load is on its way is no
        // refused port, whatever that load was.
        Case{
            "BlankPageOverALoadThatStartedIsNoFailure",
            {"navigate http://a/", "policy http://a/", "started",
             "navigate about:blank", "stop", "policy about:blank", "started",
             "committed about:blank", "finished", "busy?"},
            {"load http://a/", "ask http://a/", "load about:blank",
             "ask about:blank", "NavigateComplete2 about:blank",
             "DocumentComplete", "DownloadComplete", "wait for paint", "idle"}},
        Case{"ReplacedLoadThatFailsGetsNoErrorPage",
             {"navigate http://a/", "policy http://a/", "started",
              "navigate http://b/", "failed http://a/ refused", "finished"},
             {"load http://a/", "ask http://a/", "load http://b/",
              "DownloadComplete"}},
        Case{"ErrorPageThatFailsGetsNoErrorPage",
             {"navigate http://down/", "policy http://down/", "started",
              "failed http://down/ refused", "finished", "started",
              "failed http://down/ again", "finished", "busy?"},
             {"load http://down/", "ask http://down/",
              "error page http://down/: refused", "DownloadComplete",
              "DownloadComplete", "idle"}},
        // The close button while the log-in page waits for the blank page:
        // the blank page lands, the log-in page never starts.
        Case{"StopWhileANavigationWaits",
             {"navigate about:blank", "navigate http://login/",
              "policy about:blank", "stop", "started", "committed about:blank",
              "finished", "painted", "busy?"},
             {"load about:blank", "ask about:blank",
              "NavigateComplete2 about:blank", "DocumentComplete",
              "DownloadComplete", "wait for paint", "idle"}},
        Case{"StopWhileLoading",
             {"navigate http://login/", "policy http://login/", "started",
              "stop", "busy?", "cancelled http://login/", "finished", "busy?"},
             {"load http://login/", "ask http://login/", "stop engine", "idle",
              "DownloadComplete", "idle"}},
        Case{"StopWhileThePageNavigates",
             {"link http://x/", "started", "stop", "cancelled http://x/",
              "finished"},
             {"ask http://x/", "stop engine", "DownloadComplete"}},
        // The hand-off blanks the launcher and stops it: it ends on a blank
        // page, whatever was loading before.
        Case{"BlankThenStopLandsOnTheBlankPage",
             {"navigate http://login/", "policy http://login/", "started",
              "navigate about:blank", "stop", "cancelled http://login/",
              "finished", BLANK_LOADS, "painted", "busy?"},
             {"load http://login/", "ask http://login/", "load about:blank",
              "DownloadComplete", BLANK_RAISES, "idle"}},
        Case{
            "StopWhileTheReplayPageLoads",
            {"navigate-post http://game/ a=1", "policy http://login/",
             "started", "stop", "cancelled http://login/", "finished", "busy?"},
            {"replay page http://game/ as http://login/", "pass http://login/",
             "stop engine", "DownloadComplete", "idle"}}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// A window that navigates from inside its own event handlers, as the
// launcher does at the hand-off, meets a model that is already consistent.
TEST(NavigationModelReentryTest, HandlersMayNavigateAndStop) {
  Player player;
  // What the launcher does in its before-navigate handler.
  player.on_ask = [&] {
    player.model().Navigate({"about:blank", {}, {}});
    player.model().Stop();
  };
  player.Play("link client://loadgame|x cancel");
  for (const char* step : {BLANK_LOADS, "painted", "busy?"}) {
    player.Play(step);
  }
  EXPECT_THAT(player.log(),
              testing::ElementsAre("ask client://loadgame|x, cancelled",
                                   "load about:blank", BLANK_RAISES, "idle"));
}

// Scripts go to the document that was current when they were asked for:
// the model names that document, or none.
TEST(NavigationModelDocumentTest, EachCommitIsANewDocumentAndACrashLeavesNone) {
  Player player;
  EXPECT_EQ(player.model().document(), 0u);
  for (const char* step : {"navigate about:blank", "policy about:blank",
                           "started", "committed about:blank"}) {
    player.Play(step);
  }
  const NavigationModel::Id blank = player.model().document();
  EXPECT_NE(blank, 0u);
  for (const char* step : {"finished", "link http://x/", "started"}) {
    player.Play(step);
  }
  // Until the next page commits, the blank page is current.
  EXPECT_EQ(player.model().document(), blank);
  player.Play("committed http://x/");
  const NavigationModel::Id page = player.model().document();
  EXPECT_NE(page, 0u);
  EXPECT_NE(page, blank);
  player.Play("crashed http://x/");
  EXPECT_EQ(player.model().document(), 0u);
}

}  // namespace
