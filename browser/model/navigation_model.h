#ifndef BROWSER_MODEL_NAVIGATION_MODEL_H_
#define BROWSER_MODEL_NAVIGATION_MODEL_H_

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "browser/model/form_encoding.h"
#include "browser/model/post_data.h"

namespace browser {

// How the browser sequences its loads, with no engine in it: the blank page
// that must be on screen before the next load starts, the hidden page that
// replays a POST (post_replay.h tells its steps), the pages that stand in for a
// failed load or a crashed page, and which engine events the window gets to
// see.
//
// The engine reports its events without saying which navigation they belong
// to, and late: the end of a load that was replaced arrives after its
// replacement was asked for. The model tags every event itself, from the
// order the engine keeps: each load is decided on before it starts, a load's
// events run from its start to its end, and the next start begins the next
// load. Events of a load that is no longer the one the browser waits for
// reach the window but move nothing on.
class NavigationModel {
 public:
  using Id = std::uint64_t;

  // A navigation the window asks for.
  struct Request {
    std::string url;
    std::optional<PostData> post_data;
    Headers headers;
  };

  // A load for the engine to make.
  struct Load {
    enum class Kind {
      // The address itself, sent with `headers`.
      kAddress,
      // A page whose form, once submitted, sends `form` to the address. The
      // page is loaded as `base`.
      kReplayPage,
      // The page that tells why the load of the address failed: `message`.
      kErrorPage,
      // The page that stands in for one whose web process went away.
      kCrashPage,
    };

    Kind kind = Kind::kAddress;
    Id id = 0;
    std::string url;
    Headers headers;
    DecodedForm form;
    std::string base;
    std::string message;
    // The request carried a body that is no form body; it goes without it.
    bool body_dropped = false;
  };

  // What made the engine ask about a navigation.
  enum class Trigger {
    // A load by address: the browser's own, or a page script's.
    kLoad,
    kFormSubmission,
    // A link, a history step or a reload.
    kPageAction,
  };

  // What to do with a navigation the engine asks about.
  struct Decision {
    Id id = 0;
    // The browser's own pages (a replay page, an error or crash page) go
    // ahead unasked; the window decides on everything else.
    bool ask_window = true;
    // Set for the submission of a replayed POST: the body and headers the
    // window's navigation carries.
    std::optional<Request> replay;
  };

  // The engine side and the window side of the browser.
  class Delegate {
   public:
    virtual void StartLoad(const Load& load) = 0;
    // Submits the replay page's form to `url`, with `headers` on the
    // request.
    virtual void SubmitReplay(Id id,
                              const std::string& url,
                              const Headers& headers) = 0;
    // Calls OnPainted(id) once the engine has drawn the current page on
    // screen, or at once where nothing can be drawn (a hidden view).
    virtual void WaitForPaint(Id id) = 0;
    virtual void StopEngine() = 0;
    // A new document has committed; scripts asked for from now on are meant
    // for it.
    virtual void DocumentCommitted(Id document) = 0;

    virtual void NavigateComplete(const std::string& url) = 0;
    virtual void DocumentComplete() = 0;
    virtual void DownloadComplete() = 0;

   protected:
    ~Delegate() = default;
  };

  explicit NavigationModel(Delegate& delegate);
  NavigationModel(const NavigationModel&) = delete;
  NavigationModel& operator=(const NavigationModel&) = delete;

  // The window's operations.
  void Navigate(Request request);
  // Ends every navigation that is pending or waiting. A blank page asked
  // for stays: it replaces the old page rather than being stopped back to it.
  void Stop();
  // Whether a navigation is pending or waiting; the engine's own loading
  // (a page's navigations, its frames) is the engine's to tell.
  bool Busy() const;
  // The document scripts asked for now are meant for; 0 before the first
  // page commits and after the page's process went away.
  Id document() const { return document_; }
  // Whether the engine's current document is kept from the window (the page
  // that replays a POST): its title is not the window's.
  bool HidesDocument() const { return hidden_document_; }
  // Whether the replay page of `id` still waits for its form to go.
  bool AwaitsReplaySubmission(Id id) const;

  // Engine events, in the order the engine reports them. A navigation the
  // engine asks about is answered with OnPolicyAnswered, after the window
  // has decided where the decision says it must.
  Decision OnNavigationPolicy(const std::string& url, Trigger trigger);
  void OnPolicyAnswered(Id id, bool allowed);
  void OnLoadStarted();
  void OnLoadCommitted(const std::string& url);
  // `page_message` is set when the failure deserves a page of its own; a
  // load that was cancelled or handed elsewhere gets none.
  void OnLoadFailed(const std::string& url,
                    const std::optional<std::string>& page_message);
  void OnLoadFinished();
  void OnPainted(Id id);
  void OnWebProcessGone(const std::string& url);

 private:
  enum class Phase {
    // Given to the engine; its decision has not come.
    kAsked,
    kAllowed,
    kStarted,
    kCommitted,
    // The replay page has loaded; its form is being submitted.
    kSubmitting,
    // A blank page has finished and waits to be drawn.
    kPainting,
  };

  // The navigation of the browser's own that the engine is working on.
  struct Navigation {
    Id id = 0;
    Load::Kind kind = Load::Kind::kAddress;
    // The address the engine loads for it.
    std::string url;
    bool blank = false;
    // For a replayed POST: what the submission carries, and whether it has
    // gone (until then the replay page is hidden from the window).
    Request replay;
    bool submitted = false;
    Phase phase = Phase::kAsked;

    bool Hidden() const {
      return kind == Load::Kind::kReplayPage && !submitted;
    }
    bool Silent() const {
      return Hidden() || kind == Load::Kind::kErrorPage ||
             kind == Load::Kind::kCrashPage;
    }
  };

  // A load of ours the engine has not yet asked about.
  struct Awaited {
    Id id;
    std::string url;
    bool silent;
  };

  bool BlankPending() const;
  bool IsCurrent(Id id) const { return current_ && current_->id == id; }
  void Start(Request request);
  void StartPage(Load::Kind kind,
                 const std::string& url,
                 const std::string& message);
  void Begin(Navigation navigation, const Load& load);
  // Starts the next of what waited, in the order it was asked for.
  void Drain();
  std::optional<Awaited> TakeAwaited(const std::string& url, Trigger trigger);
  void RaiseFinished(bool failed);

  Delegate& delegate_;
  Id last_id_ = 0;
  std::optional<Navigation> current_;
  std::deque<Request> queue_;
  std::deque<Awaited> awaited_;
  // A navigation of the page's own that may start next, and its address.
  Id page_allowed_ = 0;
  std::string page_allowed_url_;
  // The page's navigation asked about last, and its address.
  Id page_asked_ = 0;
  std::string page_asked_url_;
  // The load the engine's events belong to: the one that started last.
  Id engine_load_ = 0;
  // The address the load that started last was asked for: the engine's own
  // address at its start may still be the previous load's.
  std::string engine_load_url_;
  bool engine_load_failed_ = false;
  Id document_ = 0;
  bool hidden_document_ = false;
};

}  // namespace browser

#endif  // BROWSER_MODEL_NAVIGATION_MODEL_H_
