/*
 * Runs a WebKitGTK view as a control whose loads go through a NavigationModel. WebBrowser forwards
 * its calls to Impl, which hands requests to the model and carries out the loads the model orders
 * through the Delegate overrides. Engine signals come back through static handlers that find the
 * Impl in their user data and report to the model or the owner's callbacks. Navigation policy is
 * the gate: the owner's handler is asked there, and its answer goes to the model first and then to
 * the engine. Replies that arrive later are tied to one cancellable, which the destructor cancels.
 */
#include "browser/web_browser.h"

#include <webkit2/webkit2.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "browser/crash_page.h"
#include "browser/form_capture.h"
#include "browser/model/browser_pages.h"
#include "browser/model/document_scripts.h"
#include "browser/model/full_screen_keys.h"
#include "browser/model/navigation_model.h"
#include "browser/own_world.h"
#include "browser/page_snapshot.h"
#include "browser/page_zoom.h"
#include "browser/popup_window.h"
#include "browser/post_replay.h"
#include "browser/shared_process_views.h"
#include "browser/view_settings.h"
#include "browser/web_context.h"
#include "platform/colour.h"
#include "platform/gobject_ptr.h"
#include "platform/guard.h"
#include "platform/timing_marks.h"

namespace browser {

namespace {

using platform::GObjectPtr;
using platform::Guarded;
using Trigger = NavigationModel::Trigger;

// The engine's switch for slowing down the timers of pages not shown.
constexpr char kHiddenPageTimerThrottling[] = "HiddenPageDOMTimerThrottling";

// Empty when the request has no header object. A name that occurs twice gives two entries. Each
// append is guarded on its own because it runs inside a C callback, which an exception must not
// leave.
Headers HeadersOf(WebKitURIRequest* request) {
  Headers headers;
  SoupMessageHeaders* soup_headers =
      webkit_uri_request_get_http_headers(request);
  if (!soup_headers) {
    return headers;
  }
  soup_message_headers_foreach(
      soup_headers,
      [](const char* name, const char* value, gpointer data) {
        Guarded(
            [&] { static_cast<Headers*>(data)->emplace_back(name, value); });
      },
      &headers);
  return headers;
}

// Link clicks, back and forward, reloads and form resubmissions all take the default branch and
// count as page actions. Only a first form submission is kFormSubmission, which is what makes
// DecideNavigation look for a captured body.
Trigger TriggerOf(WebKitNavigationAction* action) {
  switch (webkit_navigation_action_get_navigation_type(action)) {
    case WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED:
      return Trigger::kFormSubmission;
    case WEBKIT_NAVIGATION_TYPE_OTHER:
      return Trigger::kLoad;
    default:
      return Trigger::kPageAction;
  }
}

// What the page says about a failed load, as the engine would show it; a
// load that was cancelled or handed elsewhere (a download, a plug-in) gets
// no page, as with the engine's own error pages.
std::optional<std::string> PageMessage(const GError* error) {
  // A null error gets no page either. The test is by domain and code, so a load stopped on purpose
  // yields nothing, while a host that cannot be resolved yields the engine's message.
  if (!error ||
      g_error_matches(error, WEBKIT_NETWORK_ERROR,
                      WEBKIT_NETWORK_ERROR_CANCELLED) ||
      g_error_matches(
          error, WEBKIT_POLICY_ERROR,
          WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE) ||
      g_error_matches(error, WEBKIT_PLUGIN_ERROR,
                      WEBKIT_PLUGIN_ERROR_WILL_HANDLE_LOAD)) {
    return std::nullopt;
  }
  return error->message;
}

}  // namespace

// Is both the model's delegate and the receiver of the view's signals. Its address is the user
// data of the signal handlers and is kept in pending calls, so the object is neither copied nor
// moved, and its destructor must cut both ties.
class WebBrowser::Impl : public NavigationModel::Delegate {
 public:
  // `model_` receives a reference to this object before the members declared after it exist, so
  // the model's constructor must not call the delegate.
  Impl(WebBrowser& owner, WebKitWebView* view)
      : owner_(owner),
        view_(view),
        model_(*this),
        forms_(webkit_web_view_get_user_content_manager(view)),
        cancellable_(g_cancellable_new()) {
    // Read before SetBackgroundColor can change it: this is the colour LoadChanged puts back when
    // the first real page commits.
    webkit_web_view_get_background_color(view_, &default_background_);
    g_signal_connect(view_, "decide-policy", G_CALLBACK(OnDecidePolicy), this);
    g_signal_connect(view_, "load-changed", G_CALLBACK(OnLoadChanged), this);
    g_signal_connect(view_, "load-failed", G_CALLBACK(OnLoadFailed), this);
    g_signal_connect(view_, "notify::title", G_CALLBACK(OnTitleChanged), this);
    g_signal_connect(view_, "create", G_CALLBACK(OnCreate), this);
    g_signal_connect(view_, "web-process-terminated",
                     G_CALLBACK(OnWebProcessTerminated), this);
    g_signal_connect(view_, "enter-fullscreen", G_CALLBACK(OnEnterFullScreen),
                     this);
    g_signal_connect(view_, "leave-fullscreen", G_CALLBACK(OnLeaveFullScreen),
                     this);
    g_signal_connect(view_, "key-press-event", G_CALLBACK(OnKeyPress), this);
    g_signal_connect(view_, "key-release-event", G_CALLBACK(OnKeyRelease),
                     this);
    // Injected at document start, so it is in place before the page's own scripts run, and in all
    // frames, since the focus may be in any of them. It lives in kOwnWorld, the world KeyPressed
    // later sends its scripts to.
    WebKitUserScript* key_handler = webkit_user_script_new_for_world(
        kFullScreenKeyHandler, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
        WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kOwnWorld, nullptr,
        nullptr);
    webkit_user_content_manager_add_script(
        webkit_web_view_get_user_content_manager(view_), key_handler);
    // The content manager holds its own reference by now.
    webkit_user_script_unref(key_handler);
  }

  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  ~Impl() {
    // A pending reply from the web process must not reach a dead object.
    g_cancellable_cancel(cancellable_.get());
    // The view is still alive here, because `impl_` is a member of WebBrowser and is destroyed
    // before the Control base. A signal after this point would otherwise reach freed memory
    // through its user data.
    g_signal_handlers_disconnect_by_data(view_, this);
  }

  // The flag is overwritten on each call, so a plain SetBackgroundColor after
  // SetBackgroundColorUntilFirstPage makes the newer colour stay when a page commits.
  void SetBackgroundColor(std::uint32_t rgb, bool until_first_page) {
    const GdkRGBA color = platform::RgbaOf(rgb);
    webkit_web_view_set_background_color(view_, &color);
    background_until_first_page_ = until_first_page;
  }

  void Navigate(NavigationModel::Request request) {
    model_.Navigate(std::move(request));
  }

  void Stop() { model_.Stop(); }

  bool Busy() const {
    return webkit_web_view_is_loading(view_) || model_.Busy();
  }

  // Empty as long as the view has no address, as before its first load.
  std::string LocationURL() const {
    const char* uri = webkit_web_view_get_uri(view_);
    return uri ? uri : "";
  }

  // With no document, id 0, the code is dropped and not queued for the next page. Evaluation is
  // asynchronous and another document may have taken over by then, so the script is built with the
  // id of the document it is meant for.
  void ExecScript(const std::string& code) {
    if (const NavigationModel::Id document = model_.document()) {
      EvaluateInPage(ScriptForDocument(code, document));
    }
  }

  void SetFullScreenAllowed(bool allowed) {
    webkit_settings_set_enable_fullscreen(webkit_web_view_get_settings(view_),
                                          allowed);
  }

  // Looks the feature up by its identifier in the engine's list. An engine that does not list it
  // leaves the settings as they are, without a report.
  void SetThrottlesWhenHidden(bool throttles) {
    WebKitFeatureList* features = webkit_settings_get_all_features();
    for (gsize index = 0; index < webkit_feature_list_get_length(features);
         ++index) {
      WebKitFeature* feature = webkit_feature_list_get(features, index);
      if (g_strcmp0(webkit_feature_get_identifier(feature),
                    kHiddenPageTimerThrottling) == 0) {
        webkit_settings_set_feature_enabled(webkit_web_view_get_settings(view_),
                                            feature, throttles);
      }
    }
    // The list belongs to the caller; the features in it are used only before this point.
    webkit_feature_list_unref(features);
  }

  // `done` is called at most once, and later, from OnScriptEvaluated. It is dropped without a call
  // when there is no document, when the script throws and when the browser goes first, so callers
  // must not count on an answer.
  void EvaluateScript(const std::string& code,
                      std::function<void(const std::string&)> done) {
    const NavigationModel::Id document = model_.document();
    if (document == 0) {
      return;
    }
    // Owned by the pending call; the browser's cancellable ends the call when
    // the browser goes, which still frees it.
    auto* pending =
        new std::function<void(const std::string&)>(std::move(done));
    const std::string script = ScriptForDocument(code, document);
    webkit_web_view_evaluate_javascript(
        view_, script.c_str(), static_cast<gssize>(script.size()), nullptr,
        nullptr, cancellable_.get(), OnScriptEvaluated, pending);
  }

  void SetMuted(bool muted) { webkit_web_view_set_is_muted(view_, muted); }

  bool Muted() const { return webkit_web_view_get_is_muted(view_); }

  // Enabling twice keeps the PageZoom that is there rather than starting a new one; disabling
  // destroys it.
  void SetZoomEnabled(bool enabled) {
    if (!enabled) {
      zoom_.reset();
    } else if (!zoom_) {
      zoom_.emplace(view_);
    }
  }

  void TakeSnapshot(std::function<void(const PageSnapshot&)> done) {
    TakePageSnapshot(view_, cancellable_.get(), std::move(done));
  }

 private:
  // NavigationModel::Delegate:
  void StartLoad(const NavigationModel::Load& load) override {
    // Placed ahead of the switch because a load of any kind may be the first. Realizing a widget
    // that is already realized does nothing, so later loads are not affected.
    RealizeBeforeTheFirstLoad();
    using Kind = NavigationModel::Load::Kind;
    switch (load.kind) {
      case Kind::kAddress:
        LoadAddress(load);
        break;
      case Kind::kReplayPage:
        LoadReplayPage(view_, load.url, load.base, load.form);
        break;
      case Kind::kErrorPage:
        // The third argument makes the failed address the view's own, so LocationURL goes on
        // naming the page that was asked for and not the error page.
        webkit_web_view_load_alternate_html(
            view_, BuildErrorPage(load.url, load.message).c_str(),
            load.url.c_str(), nullptr);
        break;
      case Kind::kCrashPage:
        ShowCrashPage(view_, load.url);
        break;
    }
  }

  void SubmitReplay(NavigationModel::Id id,
                    const std::string& url,
                    const Headers& headers) override {
    // The qualifier is needed: without it the name would find this member function. The lambda
    // carries the id of the navigation that asked, so a reply that comes after a newer navigation
    // is judged by the old id. It uses `this`, which relies on OnHeadersDelivered not calling it
    // once the cancellable is cancelled.
    browser::SubmitReplay(view_, url, headers, cancellable_.get(), [this, id] {
      return model_.AwaitsReplaySubmission(id);
    });
  }

  // The engine's reply waits for any promise the function returns. OnPainted then gives the id
  // back to the model, which can tell from it which navigation the reply belongs to.
  void WaitForPaint(NavigationModel::Id id) override {
    webkit_web_view_call_async_javascript_function(
        view_, kPaintedFunction, -1, nullptr, kOwnWorld, nullptr,
        cancellable_.get(), OnPainted, new PendingPaint{this, id});
  }

  void StopEngine() override { webkit_web_view_stop_loading(view_); }

  void DocumentCommitted(NavigationModel::Id document) override {
    EvaluateInPage(MarkDocumentScript(document));
  }

  // The owner's callbacks may be left unset. Calling an empty std::function throws, hence the test
  // here and in the handlers below.
  void NavigateComplete(const std::string& url) override {
    if (owner_.OnNavigateComplete2) {
      owner_.OnNavigateComplete2(url);
    }
  }

  void DocumentComplete() override {
    if (owner_.OnDocumentComplete) {
      owner_.OnDocumentComplete();
    }
  }

  void DownloadComplete() override {
    if (owner_.OnDownloadComplete) {
      owner_.OnDownloadComplete();
    }
  }

  // User data of one paint request, allocated in WaitForPaint and freed in OnPainted. `impl` is a
  // plain pointer that does not keep the object alive, so it may be followed only after a
  // cancelled call has been ruled out.
  struct PendingPaint {
    Impl* impl;
    NavigationModel::Id id;
  };

  // With its DMA-BUF renderer (WebKitGTK 2.50, GTK 3), the engine never
  // draws a page begun in a view that has no window yet, once that view is
  // shown under a window manager: it stays white until another web process
  // takes over. The windows ask for their first page before they are shown;
  // giving the view its window first avoids it. Delete this once such a
  // page is drawn (tests/ui/web_browser_drawing_test.cc shows it).
  void RealizeBeforeTheFirstLoad() { gtk_widget_realize(GTK_WIDGET(view_)); }

  void LoadAddress(const NavigationModel::Load& load) {
    if (load.body_dropped) {
      g_warning("Only form bodies can be sent; loading %s without its body",
                load.url.c_str());
    }
    platform::TimingMark("load-requested", load.url);
    // A request object is needed only to carry headers; without them the address alone is enough.
    if (load.headers.empty()) {
      webkit_web_view_load_uri(view_, load.url.c_str());
      return;
    }
    GObjectPtr<WebKitURIRequest> request(
        webkit_uri_request_new(load.url.c_str()));
    // An address without a header object is still loaded, only without the extra headers.
    if (SoupMessageHeaders* headers =
            webkit_uri_request_get_http_headers(request.get())) {
      for (const auto& [name, value] : load.headers) {
        // Replaces rather than appends, so a header has one value. Given X-A: 1 and then X-A: 2,
        // the request carries only X-A: 2.
        soup_message_headers_replace(headers, name.c_str(), value.c_str());
      }
    }
    webkit_web_view_load_request(view_, request.get());
  }

  // In the page's own world, where its scripts live, with no callback: the
  // result and any exception are dropped by the engine.
  void EvaluateInPage(const std::string& script) {
    webkit_web_view_evaluate_javascript(
        view_, script.c_str(), static_cast<gssize>(script.size()), nullptr,
        nullptr, nullptr, nullptr, nullptr);
  }

  // The same in the browser's own world of the main frame, out of the
  // page's reach.
  void EvaluateInOwnWorld(const std::string& script) {
    webkit_web_view_evaluate_javascript(
        view_, script.c_str(), static_cast<gssize>(script.size()), kOwnWorld,
        nullptr, nullptr, nullptr, nullptr);
  }

  // Whether the window covers the monitor itself for the page's full
  // screen; if not, the engine makes the window full screen.
  bool FullScreenChanged(bool full_screen) {
    // Recorded before the handler is looked up, since KeyPressed depends on it whether the owner
    // or the engine does the full screen.
    page_full_screen_ = full_screen;
    const std::function<void()>& handler =
        full_screen ? owner_.OnEnterFullScreen : owner_.OnLeaveFullScreen;
    if (!handler) {
      return false;
    }
    handler();
    return true;
  }

  // Whether the key press is handed to the page here rather than to the
  // engine (see browser/model/full_screen_keys.h).
  bool KeyPressed(const GdkEventKey& key) {
    // The first press of a key finds nothing held, so `repeat` is false and its code is stored. A
    // second press with no release between finds the same code, so `repeat` is true. This runs
    // before the full-screen test, so that a key already held when the page goes full screen
    // counts as a repeat there.
    const bool repeat = held_keycode_ == key.hardware_keycode;
    held_keycode_ = key.hardware_keycode;
    if (!page_full_screen_) {
      return false;
    }
    const std::optional<std::string> script = FullScreenKeyScript(
        key.keyval, key.hardware_keycode,
        {(key.state & GDK_SHIFT_MASK) != 0, (key.state & GDK_CONTROL_MASK) != 0,
         (key.state & GDK_MOD1_MASK) != 0, (key.state & GDK_META_MASK) != 0},
        repeat);
    // No script means the key is not one to hand over; false lets the engine treat it as usual.
    if (!script) {
      return false;
    }
    EvaluateInOwnWorld(*script);
    return true;
  }

  // Whether the navigation goes ahead.
  bool DecideNavigation(WebKitNavigationAction* action) {
    WebKitURIRequest* request = webkit_navigation_action_get_request(action);
    const char* uri = webkit_uri_request_get_uri(request);
    const std::string url = uri ? uri : "";
    platform::TimingMark("navigation-policy", url);
    const Trigger trigger = TriggerOf(action);
    // Claimed by every form submission, so that no old report is attached
    // to a later one.
    std::optional<PostData> submitted;
    if (trigger == Trigger::kFormSubmission) {
      submitted = forms_.Take(url);
    }
    const NavigationModel::Decision decision =
        model_.OnNavigationPolicy(url, trigger);
    // A navigation the model does not want to ask about is allowed, and a form report taken for it
    // above is dropped.
    bool allowed = true;
    if (decision.ask_window) {
      // An exception in the window's handler cancels the navigation rather
      // than letting through what the window may have meant to stop.
      allowed = Guarded([&] {
        return AskWindow(url, request, std::move(submitted), decision);
      });
    }
    // Reported on both answers and after an exception in the handler too. The model hears the
    // outcome before the engine does, since OnDecidePolicy answers the engine only after this
    // function returns.
    model_.OnPolicyAnswered(decision.id, allowed);
    return allowed;
  }

  // The body has one of two sources. For a replayed POST the decision holds the data and headers
  // first asked for; for a form the page itself sent, it is the report taken from `forms_`.
  bool AskWindow(const std::string& url,
                 WebKitURIRequest* request,
                 std::optional<PostData> submitted,
                 const NavigationModel::Decision& decision) {
    BeforeNavigateArgs args;
    args.url = url;
    args.headers = HeadersOf(request);
    if (decision.replay) {
      args.post_data = decision.replay->post_data;
      // Names are compared without regard to case. If the engine's request has "accept: a" and the
      // replay has "Accept: b", the first is erased and the window sees only "Accept: b". Of two
      // replay headers with one name the last remains, which matches what LoadAddress sends.
      for (const auto& [name, value] : decision.replay->headers) {
        std::erase_if(args.headers, [&name](const auto& header) {
          return g_ascii_strcasecmp(header.first.c_str(), name.c_str()) == 0;
        });
        args.headers.emplace_back(name, value);
      }
    } else if (submitted) {
      // Method and headers are missing for addresses the engine cannot
      // parse (the hand-off address among them), so the report alone tells
      // a POST there.
      const char* method = webkit_uri_request_get_http_method(request);
      // A missing method is taken as POST because a report exists; a request that says GET gets no
      // body even with a report at hand.
      if (!method || g_ascii_strcasecmp(method, "POST") == 0) {
        args.post_data = std::move(submitted);
      }
    }
    if (owner_.OnBeforeNavigate2) {
      owner_.OnBeforeNavigate2(args);
    }
    return !args.cancel;
  }

  void LoadChanged(WebKitLoadEvent event) {
    switch (event) {
      case WEBKIT_LOAD_STARTED:
        model_.OnLoadStarted();
        break;
      // The model needs no word of a redirect: the address is read again at commit, when it is the
      // final one.
      case WEBKIT_LOAD_REDIRECTED:
        break;
      case WEBKIT_LOAD_COMMITTED: {
        const std::string url = LocationURL();
        // kBlankPage does not count as a first page, so the interim colour stays through it. The
        // flag is cleared on the way, so the default colour is put back once and later commits
        // leave the background alone.
        if (background_until_first_page_ && url != kBlankPage) {
          background_until_first_page_ = false;
          webkit_web_view_set_background_color(view_, &default_background_);
        }
        platform::TimingMark("load-committed", url);
        model_.OnLoadCommitted(url);
        break;
      }
      case WEBKIT_LOAD_FINISHED:
        platform::TimingMark("load-finished", LocationURL());
        model_.OnLoadFinished();
        break;
    }
  }

  static gboolean OnDecidePolicy(WebKitWebView*,
                                 WebKitPolicyDecision* decision,
                                 WebKitPolicyDecisionType type,
                                 gpointer self) {
    // Responses are only timed here; the test below then returns them to the engine undecided.
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
      const char* uri = webkit_uri_response_get_uri(
          webkit_response_policy_decision_get_response(
              WEBKIT_RESPONSE_POLICY_DECISION(decision)));
      platform::TimingMark("response", uri ? uri : "");
    }
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
      // New-window actions go on to `create`, responses to the engine's
      // own choice.
      return FALSE;
    }
    const bool allowed = Guarded([&] {
      return static_cast<Impl*>(self)->DecideNavigation(
          webkit_navigation_policy_decision_get_navigation_action(
              WEBKIT_NAVIGATION_POLICY_DECISION(decision)));
    });
    // The decision is answered before the handler returns, and TRUE then tells the engine not to
    // apply its own default.
    if (allowed) {
      webkit_policy_decision_use(decision);
    } else {
      webkit_policy_decision_ignore(decision);
    }
    platform::TimingMark("navigation-answered", allowed ? "use" : "ignore");
    return TRUE;
  }

  static void OnLoadChanged(WebKitWebView*,
                            WebKitLoadEvent event,
                            gpointer self) {
    Guarded([&] { static_cast<Impl*>(self)->LoadChanged(event); });
  }

  static gboolean OnLoadFailed(WebKitWebView*,
                               WebKitLoadEvent,
                               gchar* failing_uri,
                               GError* error,
                               gpointer self) {
    Guarded([&] {
      // The model is told of every failure, those without a page message included, so it learns
      // that the load has ended even when there is nothing to show.
      static_cast<Impl*>(self)->model_.OnLoadFailed(
          failing_uri ? failing_uri : "", PageMessage(error));
    });
    // The model shows a page where one is due; the engine shows none.
    return TRUE;
  }

  static void OnTitleChanged(GObject*, GParamSpec*, gpointer self) {
    Guarded([&] {
      auto* impl = static_cast<Impl*>(self);
      // While the model hides the document, as it may with a page of the browser's own, its title
      // must not reach the window.
      if (impl->model_.HidesDocument() || !impl->owner_.OnTitleChange) {
        return;
      }
      const char* title = webkit_web_view_get_title(impl->view_);
      impl->owner_.OnTitleChange(title ? title : "");
    });
  }

  // The widget returned is the view in which the engine opens the new page. The popup takes no
  // pointer to this Impl, so it may stay open after the browser is gone.
  static GtkWidget* OnCreate(WebKitWebView* view,
                             WebKitNavigationAction*,
                             gpointer) {
    return Guarded([&] { return OpenPopupWindow(view); });
  }

  static void OnWebProcessTerminated(WebKitWebView*,
                                     WebKitWebProcessTerminationReason,
                                     gpointer self) {
    Guarded([&] {
      auto* impl = static_cast<Impl*>(self);
      // The address is read now and handed over, because the crash page the model may ask for
      // needs to name the page that was lost.
      impl->model_.OnWebProcessGone(impl->LocationURL());
    });
  }

  static gboolean OnEnterFullScreen(WebKitWebView*, gpointer self) {
    return Guarded(
        [&] { return static_cast<Impl*>(self)->FullScreenChanged(true); });
  }

  static gboolean OnLeaveFullScreen(WebKitWebView*, gpointer self) {
    return Guarded(
        [&] { return static_cast<Impl*>(self)->FullScreenChanged(false); });
  }

  static gboolean OnKeyPress(GtkWidget*, GdkEventKey* key, gpointer self) {
    return Guarded([&] { return static_cast<Impl*>(self)->KeyPressed(*key); });
  }

  // FALSE passes each release on to the engine, even when KeyPressed kept the matching press from
  // it.
  static gboolean OnKeyRelease(GtkWidget*, GdkEventKey*, gpointer self) {
    Guarded([&] { static_cast<Impl*>(self)->held_keycode_.reset(); });
    return FALSE;
  }

  static void OnScriptEvaluated(GObject* view,
                                GAsyncResult* result,
                                gpointer data) {
    // Owned from the first line, so the function is freed when the call failed or was cancelled as
    // well.
    std::unique_ptr<std::function<void(const std::string&)>> done(
        static_cast<std::function<void(const std::string&)>*>(data));
    Guarded([&] {
      g_autoptr(GError) error = nullptr;
      GObjectPtr<JSCValue> value(webkit_web_view_evaluate_javascript_finish(
          WEBKIT_WEB_VIEW(view), result, &error));
      // Null after a script exception, a cancellation or the loss of the web process; `done` is
      // not called then.
      if (!value) {
        return;
      }
      // Converts as JavaScript's String() does: the number 3 arrives as "3", and a script without
      // a result as "undefined".
      g_autofree char* text = jsc_value_to_string(value.get());
      (*done)(text ? text : "");
    });
  }

  static void OnPainted(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<PendingPaint> pending(static_cast<PendingPaint*>(data));
    Guarded([&] {
      g_autoptr(GError) error = nullptr;
      GObjectPtr<JSCValue> value(
          webkit_web_view_call_async_javascript_function_finish(
              WEBKIT_WEB_VIEW(source), result, &error));
      // Must come before `pending->impl` is touched: cancellation is the sign that the Impl has
      // been destroyed.
      if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
        return;
      }
      // A page that could not run the script cannot be waited for either:
      // what waits goes ahead.
      pending->impl->model_.OnPainted(pending->id);
    });
  }

  // Outlives this object, which it owns through `impl_`.
  WebBrowser& owner_;
  // Owned by the control.
  WebKitWebView* const view_;
  NavigationModel model_;
  // Collects the form reports of this view's content manager until DecideNavigation takes them.
  FormCapture forms_;
  // Shared by the script, paint, replay and snapshot calls. A cancelled one would end later calls
  // at once, so Stop leaves it alone and only the destructor cancels it.
  GObjectPtr<GCancellable> cancellable_;
  GdkRGBA default_background_{};
  bool background_until_first_page_ = false;
  bool page_full_screen_ = false;
  // The key last pressed and not yet let go: a press of it again is its
  // auto-repeat.
  std::optional<guint16> held_keycode_;
  // Empty while zooming is off.
  std::optional<PageZoom> zoom_;
};

namespace {

GtkWidget* NewWebView(WebBrowser::Process process) {
  WebKitUserContentManager* content_manager = webkit_user_content_manager_new();
  const GObjectPtr<WebKitSettings> settings = NewViewSettings();
  // A view related to another runs in that view's process, with that view's
  // web context; it must not be given one.
  const bool shares = process == WebBrowser::Process::kSharedWithWindows;
  // Null for the first sharing browser when no view has joined yet. That view is then made with
  // the shared web context and joins below, so the second browser is related to it and runs in its
  // process.
  WebKitWebView* related = shares ? SharedProcessView() : nullptr;
  // Each browser gets its own content manager, so form reports reach the
  // browser whose page sent them.
  GtkWidget* view = GTK_WIDGET(g_object_new(
      WEBKIT_TYPE_WEB_VIEW, related ? "related-view" : "web-context",
      related ? static_cast<gpointer>(related) : SharedWebContext(),
      "user-content-manager", content_manager, "settings", settings.get(),
      nullptr));
  // The view holds its own reference, so the one from the creation is given up.
  g_object_unref(content_manager);
  if (shares) {
    JoinSharedProcess(WEBKIT_WEB_VIEW(view));
  }
  return view;
}

}  // namespace

// The Control base is built first and holds the new view, which is why `widget()` can be used to
// make the Impl.
WebBrowser::WebBrowser(platform::Container& parent, Process process)
    : Control(parent, NewWebView(process)),
      impl_(std::make_unique<Impl>(*this, WEBKIT_WEB_VIEW(widget()))) {}

// Defined here, where Impl is a complete type, as deleting it through the unique_ptr requires.
WebBrowser::~WebBrowser() = default;

void WebBrowser::SetBackgroundColor(std::uint32_t rgb) {
  impl_->SetBackgroundColor(rgb, false);
}

void WebBrowser::SetBackgroundColorUntilFirstPage(std::uint32_t rgb) {
  impl_->SetBackgroundColor(rgb, true);
}

void WebBrowser::SetWebGLEnabled(bool enabled) {
  // The view's settings are its own (NewViewSettings), so no other view
  // changes with it.
  webkit_settings_set_enable_webgl(
      webkit_web_view_get_settings(WEBKIT_WEB_VIEW(widget())), enabled);
}

void WebBrowser::Navigate(const std::string& url) {
  impl_->Navigate({url, std::nullopt, {}});
}

// The two unnamed parameters are accepted and have no effect.
void WebBrowser::Navigate(const std::string& url,
                          int,
                          const std::string&,
                          const std::optional<PostData>& post_data,
                          const Headers& headers) {
  impl_->Navigate({url, post_data, headers});
}

void WebBrowser::Stop() {
  impl_->Stop();
}

bool WebBrowser::Busy() const {
  return impl_->Busy();
}

std::string WebBrowser::LocationURL() const {
  return impl_->LocationURL();
}

void WebBrowser::ExecScript(const std::string& code) {
  impl_->ExecScript(code);
}

void WebBrowser::EvaluateScript(
    const std::string& code,
    std::function<void(const std::string& value)> done) {
  impl_->EvaluateScript(code, std::move(done));
}

void WebBrowser::SetFullScreenAllowed(bool allowed) {
  impl_->SetFullScreenAllowed(allowed);
}

void WebBrowser::SetThrottlesWhenHidden(bool throttles) {
  impl_->SetThrottlesWhenHidden(throttles);
}

void WebBrowser::SetMuted(bool muted) {
  impl_->SetMuted(muted);
}

bool WebBrowser::Muted() const {
  return impl_->Muted();
}

void WebBrowser::SetZoomEnabled(bool enabled) {
  impl_->SetZoomEnabled(enabled);
}

void WebBrowser::TakeSnapshot(std::function<void(const PageSnapshot&)> done) {
  impl_->TakeSnapshot(std::move(done));
}

// True for the view itself and for widgets inside it. Null is ruled out first, as
// gtk_widget_is_ancestor needs a widget.
bool WebBrowser::Contains(GtkWidget* widget) const {
  GtkWidget* view = this->widget();
  return widget && (widget == view || gtk_widget_is_ancestor(widget, view));
}

}  // namespace browser
