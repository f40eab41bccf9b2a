#include "browser/form_capture.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "browser/model/address_parts.h"
#include "browser/model/form_report.h"
#include "browser/own_world.h"
#include "platform/guard.h"

namespace browser {

namespace {

using platform::GObjectPtr;

constexpr char kChannel[] = "zerikathFormSubmit";
constexpr std::size_t kMaxPendingSubmissions = 8;

// form.submit() fires no event. In the page's own world, where the page
// calls it, it now fires this one at the form first, for the script below.
constexpr char kSubmitNoticeScript[] = R"JS((() => {
  const proto = HTMLFormElement.prototype;
  const originalSubmit = proto.submit;
  const dispatch = EventTarget.prototype.dispatchEvent;
  const Notice = Event;
  proto.submit = function submit() {
    try {
      dispatch.call(this, new Notice('zerikath-form-submit'));
    } catch (e) {
    }
    return originalSubmit.call(this);
  };
})();)JS";

// Reports each POST form submission, through the submit event (which also
// covers requestSubmit) and through the notice of form.submit(), as JSON
// text. It runs in the browser's own world, where no page script reaches:
// the page can neither post to its channel nor change what it reads, so the
// report's sender is the address of the page whose form it is. A page with
// no address of its own (about:blank, srcdoc) sends as its origin. A form's
// inputs hide the form's properties of their names in every world (an input
// named "action", "method" or "getAttribute"), so the form is read through
// the prototypes.
constexpr char kCaptureScript[] = R"JS(((maxLength) => {
  const channel = window.webkit.messageHandlers.zerikathFormSubmit;
  const getter = (proto, name) =>
      Object.getOwnPropertyDescriptor(proto, name).get;
  const formAction = getter(HTMLFormElement.prototype, 'action');
  const formMethod = getter(HTMLFormElement.prototype, 'method');
  const formEnctype = getter(HTMLFormElement.prototype, 'enctype');
  const ownerDocument = getter(Node.prototype, 'ownerDocument');
  const hasAttribute = Element.prototype.hasAttribute;
  const getAttribute = Element.prototype.getAttribute;
  const encodingOf = (label) => {
    try {
      return new TextDecoder(label).encoding;
    } catch (e) {
      return null;
    }
  };
  // The encoding the form sends its fields in: the first one its
  // accept-charset names, else its page's; UTF-16 sends as UTF-8.
  const charsetOf = (form) => {
    let charset = null;
    if (hasAttribute.call(form, 'accept-charset')) {
      const labels =
          getAttribute.call(form, 'accept-charset').split(/[\s,]+/);
      for (let i = 0; i < labels.length && !charset; ++i) {
        charset = labels[i] ? encodingOf(labels[i]) : null;
      }
    }
    charset = charset || encodingOf(ownerDocument.call(form).characterSet);
    return !charset || charset === 'utf-16le' || charset === 'utf-16be'
        ? 'utf-8' : charset;
  };
  const sender = () =>
      /^https?:/i.test(document.URL) ? document.URL : window.origin + '/';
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
        data = submitter ? new FormData(form, submitter) : new FormData(form);
      } catch (e) {
        data = new FormData(form);
      }
      const entries = [];
      for (const [name, value] of data) {
        entries.push(typeof value === 'string' ? [name, value, null]
                                               : [name, '', value.name]);
      }
      const text = JSON.stringify({action: String(action),
                                   enctype: String(enctype), entries,
                                   charset: charsetOf(form),
                                   sender: sender()});
      // The browser would drop a longer one.
      if (text.length <= maxLength) channel.postMessage(text);
    } catch (e) {
    }
  };
  // A submit event a script made up submits nothing.
  window.addEventListener('submit', (event) => {
    if (event.isTrusted) report(event.target, event.submitter);
  }, true);
  window.addEventListener('zerikath-form-submit', (event) => {
    report(event.target, null);
  }, true);
})()JS";

// Adds `source` to every frame's document as it starts, in `world`, or in
// the page's own world for none.
void AddScript(WebKitUserContentManager* content_manager,
               const std::string& source,
               const char* world) {
  WebKitUserScript* script =
      world
          ? webkit_user_script_new_for_world(
                source.c_str(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, world, nullptr,
                nullptr)
          : webkit_user_script_new(
                source.c_str(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content_manager, script);
  webkit_user_script_unref(script);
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

FormCapture::FormCapture(WebKitUserContentManager* content_manager)
    : content_manager_(
          WEBKIT_USER_CONTENT_MANAGER(g_object_ref(content_manager))) {
  const std::string signal =
      std::string("script-message-received::") + kChannel;
  g_signal_connect(content_manager_.get(), signal.c_str(),
                   G_CALLBACK(OnSubmitted), this);
  // In the browser's own world only: page scripts have no such channel.
  webkit_user_content_manager_register_script_message_handler_in_world(
      content_manager_.get(), kChannel, kOwnWorld);
  AddScript(content_manager_.get(), kSubmitNoticeScript, nullptr);
  AddScript(content_manager_.get(),
            kCaptureScript + std::to_string(kMaxFormReportBytes) + ");",
            kOwnWorld);
}

FormCapture::~FormCapture() {
  // Popups share this content manager and may outlive the browser.
  g_signal_handlers_disconnect_by_data(content_manager_.get(), this);
  webkit_user_content_manager_unregister_script_message_handler_in_world(
      content_manager_.get(), kChannel, kOwnWorld);
}

std::optional<PostData> FormCapture::Take(const std::string& url) {
  std::optional<PostData> post_data;
  for (auto it = submissions_.rbegin(); it != submissions_.rend(); ++it) {
    if (WithoutFragment(it->action) == WithoutFragment(url)) {
      post_data = EncodeForm(it->form.enctype, it->form.entries,
                             RandomBoundary(), it->form.charset);
      post_data->sender = it->sender;
      break;
    }
  }
  submissions_.clear();
  return post_data;
}

void FormCapture::OnSubmitted(WebKitUserContentManager*,
                              WebKitJavascriptResult* result,
                              gpointer self) {
  platform::Guarded([&] {
    static_cast<FormCapture*>(self)->Submitted(
        webkit_javascript_result_get_js_value(result));
  });
}

void FormCapture::Submitted(JSCValue* message) {
  // Only the capture script posts here, but what it reports is the page's:
  // its length is read before its text, and nothing that is too large or
  // not of a report's shape is kept.
  if (!jsc_value_is_string(message)) {
    return;
  }
  GObjectPtr<JSCValue> length(jsc_value_object_get_property(message, "length"));
  // Each of its UTF-16 units is at least a byte of its UTF-8.
  if (!length || jsc_value_to_double(length.get()) > kMaxFormReportBytes) {
    return;
  }
  g_autofree char* json = jsc_value_to_string(message);
  std::optional<FormReport> report = ParseFormReport(json ? json : "");
  if (!report) {
    return;
  }
  submissions_.push_back(std::move(*report));
  if (submissions_.size() > kMaxPendingSubmissions) {
    submissions_.pop_front();
  }
}

}  // namespace browser
