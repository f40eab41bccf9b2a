#include "browser/web_browser.h"

#include <webkit2/webkit2.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "browser/form_encoding.h"
#include "browser/page_text.h"
#include "browser/popup_window.h"
#include "browser/replay_headers_message.h"
#include "browser/web_context.h"
#include "platform/gobject_ptr.h"
#include "platform/guard.h"

namespace browser {

namespace {

using platform::GObjectPtr;
using platform::Guarded;

constexpr char kFormChannel[] = "zerikathFormSubmit";
constexpr std::string_view kBlank = "about:blank";
// Form submissions the page reported but no navigation has claimed yet. A
// submission whose navigation the page cancelled is never claimed; the list
// stays short so such leftovers go away.
constexpr std::size_t kMaxPendingSubmissions = 8;

// The engine shows the browser a request's method and headers but never its
// body. This script, in every frame from the start of each document, reports
// each POST form submission (through the submit event, which also covers
// requestSubmit, and through form.submit(), which fires no event) so that
// the body can be attached to the navigation that follows. It keeps its own
// copies of what it uses, so the page's later changes (or inputs named
// "action" or "method") do not fool it.
constexpr char kFormCaptureScript[] = R"JS((() => {
  const handlers = window.webkit && window.webkit.messageHandlers;
  const channel = handlers && handlers.zerikathFormSubmit;
  if (!channel) return;
  const post = channel.postMessage.bind(channel);
  const proto = HTMLFormElement.prototype;
  const getter = (name) => Object.getOwnPropertyDescriptor(proto, name).get;
  const formAction = getter('action');
  const formMethod = getter('method');
  const formEnctype = getter('enctype');
  const hasAttribute = Element.prototype.hasAttribute;
  const originalSubmit = proto.submit;
  const Data = FormData;
  const entriesOf = Data.prototype.entries;
  const report = (form, submitter) => {
    try {
      const own = (name) => !!submitter && hasAttribute.call(submitter, name);
      const method = own('formmethod') ? submitter.formMethod
                                       : formMethod.call(form);
      if (String(method).toLowerCase() !== 'post') return;
      const action = own('formaction') ? submitter.formAction
                                       : formAction.call(form);
      const enctype = own('formenctype') ? submitter.formEnctype
                                         : formEnctype.call(form);
      let data;
      try {
        data = submitter ? new Data(form, submitter) : new Data(form);
      } catch (e) {
        data = new Data(form);
      }
      const entries = [];
      for (const [name, value] of entriesOf.call(data)) {
        entries.push(typeof value === 'string' ? [name, value, null]
                                               : [name, '', value.name]);
      }
      post({action: String(action), enctype: String(enctype), entries});
    } catch (e) {
    }
  };
  window.addEventListener('submit', (event) => {
    report(event.target, event.submitter);
  }, true);
  proto.submit = function submit() {
    report(this, null);
    return originalSubmit.call(this);
  };
})();)JS";

// Submits the replay page's form. It goes through the page's own submit, so
// the submission is reported like any other.
constexpr char kSubmitReplayScript[] =
    "HTMLFormElement.prototype.submit.call(document.forms[0]);";

std::string StringProperty(JSCValue* object, const char* name) {
  GObjectPtr<JSCValue> value(jsc_value_object_get_property(object, name));
  if (!value || jsc_value_is_null(value.get()) ||
      jsc_value_is_undefined(value.get())) {
    return "";
  }
  g_autofree char* text = jsc_value_to_string(value.get());
  return text ? text : "";
}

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
        static_cast<Headers*>(data)->emplace_back(name, value);
      },
      &headers);
  return headers;
}

std::string RandomBoundary() {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string boundary = "----ZerikathFormBoundary";
  for (int i = 0; i < 16; ++i) {
    boundary += kAlphabet[g_random_int_range(0, sizeof(kAlphabet) - 1)];
  }
  return boundary;
}

}  // namespace

class WebBrowser::Impl {
 public:
  Impl(WebBrowser& owner, WebKitWebView* view)
      : owner_(owner),
        view_(view),
        content_manager_(WEBKIT_USER_CONTENT_MANAGER(
            g_object_ref(webkit_web_view_get_user_content_manager(view)))),
        cancellable_(g_cancellable_new()) {
    g_signal_connect(view_, "decide-policy", G_CALLBACK(OnDecidePolicy), this);
    g_signal_connect(view_, "load-changed", G_CALLBACK(OnLoadChanged), this);
    g_signal_connect(view_, "load-failed", G_CALLBACK(OnLoadFailed), this);
    g_signal_connect(view_, "notify::title", G_CALLBACK(OnTitleChanged), this);
    g_signal_connect(view_, "create", G_CALLBACK(OnCreate), this);
    g_signal_connect(view_, "web-process-terminated",
                     G_CALLBACK(OnWebProcessTerminated), this);

    const std::string signal =
        std::string("script-message-received::") + kFormChannel;
    g_signal_connect(content_manager_.get(), signal.c_str(),
                     G_CALLBACK(OnFormSubmitted), this);
    webkit_user_content_manager_register_script_message_handler(
        content_manager_.get(), kFormChannel);
    WebKitUserScript* script = webkit_user_script_new(
        kFormCaptureScript, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
        WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content_manager_.get(), script);
    webkit_user_script_unref(script);
  }

  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  ~Impl() {
    // A pending reply from the web process must not reach a dead object.
    g_cancellable_cancel(cancellable_.get());
    g_signal_handlers_disconnect_by_data(view_, this);
    // Popups share this content manager and may outlive the browser.
    g_signal_handlers_disconnect_by_data(content_manager_.get(), this);
    webkit_user_content_manager_unregister_script_message_handler(
        content_manager_.get(), kFormChannel);
  }

  void Navigate(const std::string& url) {
    Start([this, url] { Load(url); });
  }

  void Navigate(const std::string& url,
                const std::optional<PostData>& post_data,
                const Headers& headers) {
    Start([this, url, post_data, headers] { Load(url, post_data, headers); });
  }

  void Load(const std::string& url) {
    // The engine would quietly load a blank page for an empty address, with
    // no navigation to decide on, so the window would see a completion it
    // never saw start. There is nothing to go to: nothing happens.
    if (url.empty()) {
      return;
    }
    Reset();
    blank_pending_ = url == kBlank;
    webkit_web_view_load_uri(view_, url.c_str());
  }

  void Load(const std::string& url,
            const std::optional<PostData>& post_data,
            const Headers& headers) {
    if (url.empty()) {
      return;
    }
    if (post_data) {
      std::optional<DecodedForm> form = DecodeForm(*post_data);
      if (form) {
        Reset();
        replay_ = Replay{*post_data, Replayable(headers)};
        phase_ = Phase::kReplayPageLoading;
        const std::string page = BuildReplayPage(url, *form);
        webkit_web_view_load_html(view_, page.c_str(), url.c_str());
        return;
      }
      g_warning("Only form bodies can be sent; loading the address instead");
    }
    const Headers extra = Replayable(headers);
    if (extra.empty()) {
      Load(url);
      return;
    }
    Reset();
    blank_pending_ = url == kBlank;
    GObjectPtr<WebKitURIRequest> request(webkit_uri_request_new(url.c_str()));
    if (SoupMessageHeaders* soup_headers =
            webkit_uri_request_get_http_headers(request.get())) {
      for (const auto& [name, value] : extra) {
        soup_message_headers_replace(soup_headers, name.c_str(), value.c_str());
      }
    }
    webkit_web_view_load_request(view_, request.get());
  }

  void Stop() {
    // The engine's Stop cancels a provisional load and goes back to the page
    // before it. A blank page asked for just now is meant to replace that
    // page (the windows blank themselves this way), and it needs no network,
    // so it is left to finish.
    after_blank_ = nullptr;
    if (blank_pending_) {
      return;
    }
    Reset();
    webkit_web_view_stop_loading(view_);
  }

  bool Busy() const {
    // Between the replay page and its submission the engine is idle for a
    // moment, but the navigation the window asked for is still under way.
    return webkit_web_view_is_loading(view_) || phase_ != Phase::kNone;
  }

  std::string LocationURL() const {
    const char* uri = webkit_web_view_get_uri(view_);
    return uri ? uri : "";
  }

  void ExecScript(const std::string& code) {
    if (!has_document_) {
      return;
    }
    // The main world, where the page's own scripts live, with no callback:
    // the result and any exception are dropped by the engine.
    webkit_web_view_evaluate_javascript(
        view_, code.c_str(), static_cast<gssize>(code.size()), nullptr, nullptr,
        nullptr, nullptr, nullptr);
  }

  void EvaluateScript(const std::string& code,
                      std::function<void(const std::string&)> done) {
    if (!has_document_) {
      return;
    }
    // Owned by the pending call; the browser's cancellable ends the call when
    // the browser goes, which still frees it.
    auto* pending =
        new std::function<void(const std::string&)>(std::move(done));
    webkit_web_view_evaluate_javascript(
        view_, code.c_str(), static_cast<gssize>(code.size()), nullptr, nullptr,
        cancellable_.get(), OnScriptEvaluated, pending);
  }

 private:
  static void OnScriptEvaluated(GObject* view,
                                GAsyncResult* result,
                                gpointer data) {
    std::unique_ptr<std::function<void(const std::string&)>> done(
        static_cast<std::function<void(const std::string&)>*>(data));
    Guarded([&] {
      g_autoptr(GError) error = nullptr;
      GObjectPtr<JSCValue> value(webkit_web_view_evaluate_javascript_finish(
          WEBKIT_WEB_VIEW(view), result, &error));
      if (!value) {
        return;
      }
      g_autofree char* text = jsc_value_to_string(value.get());
      (*done)(text ? text : "");
    });
  }

  // Where a load the browser makes for itself stands. Its events are kept
  // from the window, which sees only the navigation it asked for.
  enum class Phase {
    kNone,
    // The page holding the form that replays a POST is loading.
    kReplayPageLoading,
    // That page has committed; its title and completion are not the window's.
    kReplayPageCommitted,
    // The form is being submitted; the next form navigation is the replay.
    kReplaySubmitting,
    // The page standing in for a crashed one is loading; the window sees it
    // complete, but it is no navigation of the window's.
    kCrashPage,
  };

  struct Replay {
    PostData post_data;
    Headers headers;
  };

  struct Submission {
    std::string action;
    FormEnctype enctype = FormEnctype::kUrlEncoded;
    std::vector<FormEntry> entries;
  };

  static Headers Replayable(const Headers& headers) {
    Headers kept;
    for (const auto& header : headers) {
      if (IsReplayableHeader(header.first)) {
        kept.push_back(header);
      }
    }
    return kept;
  }

  // A blank page asked for is allowed to appear before the next navigation
  // starts, as it did at once with the old browser control: the engine would
  // otherwise drop it for the later navigation, and a window that writes a
  // placeholder into its first blank page would never show it. Only the
  // latest navigation asked for meanwhile is kept.
  void Start(std::function<void()> load) {
    if (blank_pending_) {
      after_blank_ = std::move(load);
      return;
    }
    after_blank_ = nullptr;
    load();
  }

  void StartAfterBlank() {
    if (std::function<void()> load = std::exchange(after_blank_, nullptr)) {
      load();
    }
  }

  void Reset() {
    phase_ = Phase::kNone;
    blank_pending_ = false;
    ++replay_generation_;
  }

  bool Hidden() const {
    return phase_ == Phase::kReplayPageLoading ||
           phase_ == Phase::kReplayPageCommitted;
  }

  // The body of the form submission the page reported for `url`, if any. The
  // latest report wins: a popup shares the script channel, and its reports
  // come before the opener's own.
  std::optional<PostData> TakeSubmission(const std::string& url) {
    std::optional<PostData> post_data;
    for (auto it = submissions_.rbegin(); it != submissions_.rend(); ++it) {
      if (WithoutFragment(it->action) == WithoutFragment(url)) {
        post_data = EncodeForm(it->enctype, it->entries, RandomBoundary());
        break;
      }
    }
    submissions_.clear();
    return post_data;
  }

  bool DecideNavigation(WebKitPolicyDecision* decision,
                        WebKitNavigationAction* action) {
    if (Hidden() || phase_ == Phase::kCrashPage) {
      webkit_policy_decision_use(decision);
      return true;
    }
    WebKitURIRequest* request = webkit_navigation_action_get_request(action);
    const char* uri = webkit_uri_request_get_uri(request);
    BeforeNavigateArgs args;
    args.url = uri ? uri : "";
    args.headers = HeadersOf(request);
    const WebKitNavigationType type =
        webkit_navigation_action_get_navigation_type(action);
    if (type == WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED) {
      if (phase_ == Phase::kReplaySubmitting) {
        phase_ = Phase::kNone;
        submissions_.clear();
        args.post_data = replay_.post_data;
        for (const auto& [name, value] : replay_.headers) {
          std::erase_if(args.headers, [&name](const auto& header) {
            return g_ascii_strcasecmp(header.first.c_str(), name.c_str()) == 0;
          });
          args.headers.emplace_back(name, value);
        }
      } else {
        // Method and headers are missing for addresses the engine cannot
        // parse (the hand-off address among them), so the report alone tells
        // a POST there.
        const char* method = webkit_uri_request_get_http_method(request);
        std::optional<PostData> post_data = TakeSubmission(args.url);
        if (!method || g_ascii_strcasecmp(method, "POST") == 0) {
          args.post_data = std::move(post_data);
        }
      }
    }
    if (owner_.OnBeforeNavigate2) {
      owner_.OnBeforeNavigate2(args);
    }
    if (args.cancel) {
      webkit_policy_decision_ignore(decision);
    } else {
      webkit_policy_decision_use(decision);
    }
    return true;
  }

  void LoadChanged(WebKitLoadEvent event) {
    switch (event) {
      case WEBKIT_LOAD_STARTED:
        load_failed_ = false;
        break;
      case WEBKIT_LOAD_REDIRECTED:
        break;
      case WEBKIT_LOAD_COMMITTED:
        has_document_ = true;
        if (phase_ == Phase::kReplayPageLoading) {
          phase_ = Phase::kReplayPageCommitted;
          return;
        }
        if (phase_ == Phase::kCrashPage) {
          phase_ = Phase::kNone;
        }
        blank_pending_ = false;
        if (owner_.OnNavigateComplete2) {
          owner_.OnNavigateComplete2(LocationURL());
        }
        StartAfterBlank();
        break;
      case WEBKIT_LOAD_FINISHED: {
        const bool failed = std::exchange(load_failed_, false);
        if (Hidden()) {
          if (phase_ == Phase::kReplayPageCommitted && !failed) {
            SubmitReplay();
            return;
          }
          // The replay page itself did not load: the window's navigation
          // ends here.
          phase_ = Phase::kNone;
        }
        blank_pending_ = false;
        StartAfterBlank();
        if (!failed && owner_.OnDocumentComplete) {
          owner_.OnDocumentComplete();
        }
        if (owner_.OnDownloadComplete) {
          owner_.OnDownloadComplete();
        }
        break;
      }
    }
  }

  void SubmitReplay() {
    phase_ = Phase::kReplaySubmitting;
    if (replay_.headers.empty()) {
      webkit_web_view_evaluate_javascript(view_, kSubmitReplayScript, -1,
                                          nullptr, nullptr, nullptr, nullptr,
                                          nullptr);
      return;
    }
    // The extension in the page's web process puts the headers on the
    // submission's request; the form goes once it has them. The page has
    // committed, so the message reaches the process that will send it.
    GVariantBuilder builder;
    g_variant_builder_init(&builder, G_VARIANT_TYPE("a(ss)"));
    for (const auto& [name, value] : replay_.headers) {
      g_variant_builder_add(&builder, "(ss)", name.c_str(), value.c_str());
    }
    const std::string target = LocationURL();
    WebKitUserMessage* message = webkit_user_message_new(
        kReplayHeadersMessage,
        g_variant_new(kReplayHeadersFormat, target.c_str(), &builder));
    auto* pending = new PendingReply{this, replay_generation_};
    webkit_web_view_send_message_to_page(view_, message, cancellable_.get(),
                                         OnHeadersDelivered, pending);
  }

  struct PendingReply {
    Impl* impl;
    std::uint64_t generation;
  };

  static void OnHeadersDelivered(GObject* source,
                                 GAsyncResult* result,
                                 gpointer data) {
    std::unique_ptr<PendingReply> pending(static_cast<PendingReply*>(data));
    Guarded([&] {
      g_autoptr(GError) error = nullptr;
      GObjectPtr<WebKitUserMessage> reply(
          webkit_web_view_send_message_to_page_finish(WEBKIT_WEB_VIEW(source),
                                                      result, &error));
      if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
        return;
      }
      Impl* impl = pending->impl;
      if (impl->replay_generation_ != pending->generation ||
          impl->phase_ != Phase::kReplaySubmitting) {
        return;
      }
      if (error) {
        g_warning("Replayed request goes without its extra headers: %s",
                  error->message);
      }
      webkit_web_view_evaluate_javascript(impl->view_, kSubmitReplayScript, -1,
                                          nullptr, nullptr, nullptr, nullptr,
                                          nullptr);
    });
  }

  void FormSubmitted(JSCValue* message) {
    if (!jsc_value_is_object(message)) {
      return;
    }
    Submission submission;
    submission.action = StringProperty(message, "action");
    submission.enctype =
        EnctypeFromAttribute(StringProperty(message, "enctype"));
    GObjectPtr<JSCValue> entries(
        jsc_value_object_get_property(message, "entries"));
    if (!entries || !jsc_value_is_array(entries.get())) {
      return;
    }
    GObjectPtr<JSCValue> length(
        jsc_value_object_get_property(entries.get(), "length"));
    const int count = length ? jsc_value_to_int32(length.get()) : 0;
    for (int i = 0; i < count; ++i) {
      GObjectPtr<JSCValue> item(jsc_value_object_get_property_at_index(
          entries.get(), static_cast<guint>(i)));
      if (!item || !jsc_value_is_array(item.get())) {
        continue;
      }
      FormEntry entry;
      entry.name = StringProperty(item.get(), "0");
      entry.value = StringProperty(item.get(), "1");
      GObjectPtr<JSCValue> filename(
          jsc_value_object_get_property_at_index(item.get(), 2));
      if (filename && jsc_value_is_string(filename.get())) {
        g_autofree char* text = jsc_value_to_string(filename.get());
        entry.filename = text ? text : "";
      }
      submission.entries.push_back(std::move(entry));
    }
    submissions_.push_back(std::move(submission));
    if (submissions_.size() > kMaxPendingSubmissions) {
      submissions_.pop_front();
    }
  }

  void WebProcessTerminated() {
    Reset();
    load_failed_ = false;
    phase_ = Phase::kCrashPage;
    ShowCrashPage(view_);
  }

  static gboolean OnDecidePolicy(WebKitWebView*,
                                 WebKitPolicyDecision* decision,
                                 WebKitPolicyDecisionType type,
                                 gpointer self) {
    return Guarded([&]() -> gboolean {
      if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
        // New-window actions go on to `create`, responses to the engine's
        // own choice.
        return FALSE;
      }
      WebKitNavigationAction* action =
          webkit_navigation_policy_decision_get_navigation_action(
              WEBKIT_NAVIGATION_POLICY_DECISION(decision));
      return static_cast<Impl*>(self)->DecideNavigation(decision, action);
    });
  }

  static void OnLoadChanged(WebKitWebView*,
                            WebKitLoadEvent event,
                            gpointer self) {
    Guarded([&] { static_cast<Impl*>(self)->LoadChanged(event); });
  }

  static gboolean OnLoadFailed(WebKitWebView*,
                               WebKitLoadEvent,
                               gchar*,
                               GError*,
                               gpointer self) {
    static_cast<Impl*>(self)->load_failed_ = true;
    // The engine then shows its error page, which completes like any page.
    return FALSE;
  }

  static void OnTitleChanged(GObject*, GParamSpec*, gpointer self) {
    Guarded([&] {
      auto* impl = static_cast<Impl*>(self);
      if (impl->Hidden() || !impl->owner_.OnTitleChange) {
        return;
      }
      const char* title = webkit_web_view_get_title(impl->view_);
      impl->owner_.OnTitleChange(title ? title : "");
    });
  }

  static GtkWidget* OnCreate(WebKitWebView* view,
                             WebKitNavigationAction*,
                             gpointer) {
    return Guarded([&] { return OpenPopupWindow(view); });
  }

  static void OnWebProcessTerminated(WebKitWebView*,
                                     WebKitWebProcessTerminationReason,
                                     gpointer self) {
    Guarded([&] { static_cast<Impl*>(self)->WebProcessTerminated(); });
  }

  static void OnFormSubmitted(WebKitUserContentManager*,
                              WebKitJavascriptResult* result,
                              gpointer self) {
    Guarded([&] {
      static_cast<Impl*>(self)->FormSubmitted(
          webkit_javascript_result_get_js_value(result));
    });
  }

  WebBrowser& owner_;
  // Owned by the control.
  WebKitWebView* const view_;
  GObjectPtr<WebKitUserContentManager> content_manager_;
  GObjectPtr<GCancellable> cancellable_;
  Phase phase_ = Phase::kNone;
  Replay replay_;
  std::uint64_t replay_generation_ = 0;
  std::deque<Submission> submissions_;
  bool has_document_ = false;
  bool load_failed_ = false;
  bool blank_pending_ = false;
  std::function<void()> after_blank_;
};

namespace {

GtkWidget* NewWebView() {
  WebKitUserContentManager* content_manager = webkit_user_content_manager_new();
  WebKitSettings* settings = webkit_settings_new();
  // The windows' own scripts open popups without a user gesture.
  webkit_settings_set_javascript_can_open_windows_automatically(settings, TRUE);
  // Each browser gets its own content manager, so form reports reach the
  // browser whose page sent them.
  GtkWidget* view = GTK_WIDGET(g_object_new(
      WEBKIT_TYPE_WEB_VIEW, "web-context", SharedWebContext(),
      "user-content-manager", content_manager, "settings", settings, nullptr));
  g_object_unref(settings);
  g_object_unref(content_manager);
  return view;
}

}  // namespace

WebBrowser::WebBrowser(platform::Container& parent)
    : Control(parent, NewWebView()),
      impl_(std::make_unique<Impl>(*this, WEBKIT_WEB_VIEW(widget()))) {}

WebBrowser::~WebBrowser() = default;

void WebBrowser::Navigate(const std::string& url) {
  impl_->Navigate(url);
}

void WebBrowser::Navigate(const std::string& url,
                          int,
                          const std::string&,
                          const std::optional<PostData>& post_data,
                          const Headers& headers) {
  impl_->Navigate(url, post_data, headers);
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

bool WebBrowser::Contains(GtkWidget* widget) const {
  GtkWidget* view = this->widget();
  return widget && (widget == view || gtk_widget_is_ancestor(widget, view));
}

}  // namespace browser
