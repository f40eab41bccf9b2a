#include "browser/form_capture.h"

#include <cstddef>
#include <string_view>
#include <utility>

#include "browser/page_text.h"
#include "platform/guard.h"

namespace browser {

namespace {

using platform::GObjectPtr;

constexpr char kChannel[] = "zerikathFormSubmit";
constexpr std::size_t kMaxPendingSubmissions = 8;

// Reports each POST form submission, through the submit event (which also
// covers requestSubmit) and through form.submit() (which fires no event). It
// keeps its own copies of what it uses, so the page's later changes (or
// inputs named "action" or "method") do not fool it.
constexpr char kCaptureScript[] = R"JS((() => {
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
  const getAttribute = Element.prototype.getAttribute;
  const split = String.prototype.split;
  const ownerDocument =
      Object.getOwnPropertyDescriptor(Node.prototype, 'ownerDocument').get;
  const characterSet =
      Object.getOwnPropertyDescriptor(Document.prototype, 'characterSet').get;
  const Decoder = TextDecoder;
  const decoderEncoding =
      Object.getOwnPropertyDescriptor(Decoder.prototype, 'encoding').get;
  const encodingOf = (label) => {
    try {
      return decoderEncoding.call(new Decoder(label));
    } catch (e) {
      return null;
    }
  };
  // The encoding the form sends its fields in: the first one its
  // accept-charset names, else its page's; UTF-16 sends as UTF-8.
  const charsetOf = (form) => {
    let charset = null;
    if (hasAttribute.call(form, 'accept-charset')) {
      const labels = split.call(String(getAttribute.call(form,
                                                         'accept-charset')),
                                /[\s,]+/);
      for (let i = 0; i < labels.length && !charset; ++i) {
        charset = labels[i] ? encodingOf(labels[i]) : null;
      }
    }
    charset = charset || encodingOf(characterSet.call(ownerDocument.call(form)));
    return !charset || charset === 'utf-16le' || charset === 'utf-16be'
        ? 'utf-8' : charset;
  };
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
      post({action: String(action), enctype: String(enctype), entries,
            charset: charsetOf(form)});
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

std::string StringProperty(JSCValue* object, const char* name) {
  GObjectPtr<JSCValue> value(jsc_value_object_get_property(object, name));
  if (!value || jsc_value_is_null(value.get()) ||
      jsc_value_is_undefined(value.get())) {
    return "";
  }
  g_autofree char* text = jsc_value_to_string(value.get());
  return text ? text : "";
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
  webkit_user_content_manager_register_script_message_handler(
      content_manager_.get(), kChannel);
  WebKitUserScript* script = webkit_user_script_new(
      kCaptureScript, WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content_manager_.get(), script);
  webkit_user_script_unref(script);
}

FormCapture::~FormCapture() {
  // Popups share this content manager and may outlive the browser.
  g_signal_handlers_disconnect_by_data(content_manager_.get(), this);
  webkit_user_content_manager_unregister_script_message_handler(
      content_manager_.get(), kChannel);
}

std::optional<PostData> FormCapture::Take(const std::string& url) {
  std::optional<PostData> post_data;
  for (auto it = submissions_.rbegin(); it != submissions_.rend(); ++it) {
    if (WithoutFragment(it->action) == WithoutFragment(url)) {
      post_data =
          EncodeForm(it->enctype, it->entries, RandomBoundary(), it->charset);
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
  if (!jsc_value_is_object(message)) {
    return;
  }
  Submission submission;
  submission.action = StringProperty(message, "action");
  submission.enctype = EnctypeFromAttribute(StringProperty(message, "enctype"));
  submission.charset = StringProperty(message, "charset");
  if (submission.charset.empty()) {
    submission.charset = "utf-8";
  }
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

}  // namespace browser
