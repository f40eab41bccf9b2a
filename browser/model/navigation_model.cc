#include "browser/model/navigation_model.h"

#include <algorithm>
#include <utility>

#include "browser/model/browser_pages.h"
#include "browser/model/replay_headers.h"
#include "browser/model/replay_page.h"

namespace browser {

namespace {

// The engine's own words for it, which it does not report for this failure.
constexpr char kRestrictedPortMessage[] =
    "Not allowed to use restricted network port";

bool IsBlank(const NavigationModel::Request& request) {
  return request.url == kBlankPage && !request.post_data;
}

Headers ReplayableHeaders(const Headers& headers) {
  Headers kept;
  for (const auto& header : headers) {
    if (IsReplayableHeader(header.first)) {
      kept.push_back(header);
    }
  }
  return kept;
}

}  // namespace

NavigationModel::NavigationModel(Delegate& delegate) : delegate_(delegate) {}

void NavigationModel::Navigate(Request request) {
  // The engine would quietly show a blank page for an empty address, with no
  // navigation to decide on. There is nothing to go to: nothing happens.
  if (request.url.empty()) {
    return;
  }
  // A blank page asked for must be seen before the next load replaces it,
  // as it was with the old browser control, which showed it at once: what
  // comes meanwhile waits for it. A second blank page is the same page.
  if (BlankPending() || !queue_.empty()) {
    if (BlankPending() && IsBlank(request) && queue_.empty()) {
      return;
    }
    queue_.push_back(std::move(request));
    return;
  }
  Start(std::move(request));
}

void NavigationModel::Stop() {
  queue_.clear();
  // The engine's Stop goes back to the page before a provisional load. A
  // blank page is asked for to replace that page (the windows blank
  // themselves this way), and it needs no network, so it is left to land.
  if (BlankPending()) {
    return;
  }
  current_.reset();
  delegate_.StopEngine();
}

bool NavigationModel::Busy() const {
  return !queue_.empty() || (current_ && current_->phase != Phase::kPainting);
}

bool NavigationModel::AwaitsReplaySubmission(Id id) const {
  return IsCurrent(id) && current_->phase == Phase::kSubmitting;
}

NavigationModel::Decision NavigationModel::OnNavigationPolicy(
    const std::string& url,
    Trigger trigger) {
  Decision decision;
  if (trigger == Trigger::kFormSubmission && current_ &&
      current_->phase == Phase::kSubmitting) {
    // The replay page's own form: from here on the navigation is the one the
    // window asked for, with the body and headers it asked for.
    current_->submitted = true;
    current_->phase = Phase::kAsked;
    // The engine loads the form's target from here on, not the page that
    // stood in for its sender.
    current_->url = current_->replay.url;
    decision.id = current_->id;
    decision.replay = current_->replay;
    return decision;
  }
  if (const std::optional<Awaited> own = TakeAwaited(url, trigger)) {
    decision.id = own->id;
    decision.ask_window = !own->silent;
    return decision;
  }
  // A navigation of the page or of one of its frames.
  decision.id = ++last_id_;
  page_asked_ = decision.id;
  page_asked_url_ = url;
  return decision;
}

void NavigationModel::OnPolicyAnswered(Id id, bool allowed) {
  if (IsCurrent(id)) {
    if (!allowed) {
      current_.reset();
      Drain();
    } else if (current_->phase == Phase::kAsked) {
      current_->phase = Phase::kAllowed;
    }
    return;
  }
  if (allowed) {
    page_allowed_ = id;
    page_allowed_url_ = id == page_asked_ ? page_asked_url_ : "";
  }
}

void NavigationModel::OnLoadStarted() {
  engine_load_failed_ = false;
  // A load of ours that was allowed starts before anything the page asked
  // for meanwhile: the engine drops the page's navigations for the loads it
  // is given.
  if (current_ && current_->phase == Phase::kAllowed) {
    current_->phase = Phase::kStarted;
    engine_load_ = current_->id;
    engine_load_url_ = current_->url;
  } else if (page_allowed_ != 0) {
    engine_load_ = page_allowed_;
    engine_load_url_ = page_allowed_url_;
  } else {
    engine_load_ = ++last_id_;
    engine_load_url_.clear();
  }
  page_allowed_ = 0;
}

void NavigationModel::OnLoadCommitted(const std::string& url) {
  document_ = ++last_id_;
  delegate_.DocumentCommitted(document_);
  // A port the engine will not connect to fails without a failure: the
  // engine commits an empty page in place of the address it had begun.
  if (url == kBlankPage && !engine_load_url_.empty() &&
      engine_load_url_ != kBlankPage) {
    OnLoadFailed(engine_load_url_, std::string(kRestrictedPortMessage));
    return;
  }
  const bool own = IsCurrent(engine_load_);
  if (own) {
    current_->phase = Phase::kCommitted;
  }
  hidden_document_ = own && current_->Hidden();
  if (!hidden_document_) {
    delegate_.NavigateComplete(url);
  }
  // A navigation that waits behind this one replaces it from here on.
  if (own && IsCurrent(engine_load_) && !current_->Hidden() &&
      !current_->blank && !queue_.empty()) {
    current_.reset();
    Drain();
  }
}

void NavigationModel::OnLoadFailed(
    const std::string& url,
    const std::optional<std::string>& page_message) {
  engine_load_failed_ = true;
  if (!page_message) {
    return;
  }
  // A load that was replaced gets no page: its replacement is on its way.
  if (current_ && (current_->id != engine_load_ || current_->Silent())) {
    return;
  }
  StartPage(Load::Kind::kErrorPage, url, *page_message);
}

void NavigationModel::OnLoadFinished() {
  const Id id = engine_load_;
  const bool failed = std::exchange(engine_load_failed_, false);
  if (!IsCurrent(id)) {
    // A navigation of the page's own, or the end of one that was replaced.
    RaiseFinished(failed);
    return;
  }
  if (current_->Hidden()) {
    if (!failed) {
      current_->phase = Phase::kSubmitting;
      delegate_.SubmitReplay(id, current_->replay.url,
                             current_->replay.headers);
      return;
    }
    // The replay page itself did not load: the window's navigation ends.
    current_.reset();
    delegate_.DownloadComplete();
    Drain();
    return;
  }
  if (current_->blank && !failed) {
    current_->phase = Phase::kPainting;
    RaiseFinished(failed);
    // The window may have moved on meanwhile.
    if (IsCurrent(id) && current_->phase == Phase::kPainting) {
      delegate_.WaitForPaint(id);
    }
    return;
  }
  current_.reset();
  RaiseFinished(failed);
  Drain();
}

void NavigationModel::OnPainted(Id id) {
  if (IsCurrent(id) && current_->phase == Phase::kPainting) {
    current_.reset();
    Drain();
  }
}

void NavigationModel::OnWebProcessGone(const std::string& url) {
  // Whatever the process held went with it; nothing is retried.
  document_ = 0;
  hidden_document_ = false;
  queue_.clear();
  StartPage(Load::Kind::kCrashPage, url, "");
}

bool NavigationModel::BlankPending() const {
  return current_ && current_->blank;
}

void NavigationModel::Start(Request request) {
  Navigation navigation;
  navigation.blank = IsBlank(request);
  Load load;
  load.url = request.url;
  if (request.post_data) {
    if (std::optional<DecodedForm> form = DecodeForm(*request.post_data)) {
      navigation.kind = Load::Kind::kReplayPage;
      navigation.replay = {request.url, request.post_data,
                           ReplayableHeaders(request.headers)};
      load.kind = Load::Kind::kReplayPage;
      load.form = std::move(*form);
      load.base = ReplayBase(request.post_data->sender);
      Begin(std::move(navigation), load);
      return;
    }
    load.body_dropped = true;
  }
  load.headers = ReplayableHeaders(request.headers);
  Begin(std::move(navigation), load);
}

void NavigationModel::StartPage(Load::Kind kind,
                                const std::string& url,
                                const std::string& message) {
  Navigation navigation;
  navigation.kind = kind;
  // The engine shows a page in place of another without asking about it.
  navigation.phase = Phase::kAllowed;
  Load load;
  load.kind = kind;
  load.url = url;
  load.message = message;
  Begin(std::move(navigation), load);
}

void NavigationModel::Begin(Navigation navigation, const Load& load) {
  navigation.id = ++last_id_;
  navigation.url = load.kind == Load::Kind::kReplayPage ? load.base : load.url;
  Load started = load;
  started.id = navigation.id;
  if (navigation.phase == Phase::kAsked) {
    awaited_.push_back({navigation.id, navigation.url, navigation.Silent()});
  }
  current_ = std::move(navigation);
  delegate_.StartLoad(started);
}

void NavigationModel::Drain() {
  // One at a time, each once the one before has committed or ended: the
  // engine can lose loads given back to back while the first is still
  // deciding (from a new view's blank page, two such loads may end on
  // another blank page, with neither of them loaded).
  if (current_ || queue_.empty()) {
    return;
  }
  Request next = std::move(queue_.front());
  queue_.pop_front();
  Start(std::move(next));
}

std::optional<NavigationModel::Awaited> NavigationModel::TakeAwaited(
    const std::string& url,
    Trigger trigger) {
  // The engine asks about our loads in the order they were given; one it
  // never asks about was replaced before it began. The engine may write an
  // address differently from how it was given (a slash added, an escape),
  // so a load by address it asks about next stands for the oldest of ours.
  auto match = std::find_if(
      awaited_.begin(), awaited_.end(),
      [&url](const Awaited& awaited) { return awaited.url == url; });
  if (match == awaited_.end()) {
    if (trigger != Trigger::kLoad || awaited_.empty()) {
      return std::nullopt;
    }
    match = awaited_.begin();
  }
  Awaited own = *match;
  awaited_.erase(awaited_.begin(), match + 1);
  return own;
}

void NavigationModel::RaiseFinished(bool failed) {
  if (!failed) {
    delegate_.DocumentComplete();
  }
  delegate_.DownloadComplete();
}

}  // namespace browser
