// Runs inside each web process. A replayed POST is a form the page submits
// itself, and the engine gives the UI process no way to add headers to that
// request; this extension adds the headers the UI process handed it just
// before the submission.
#include <webkit2/webkit-web-extension.h>

#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "browser/model/address_parts.h"
#include "browser/model/replay_headers.h"

namespace {

constexpr char kPageStateKey[] = "zerikath-replay-headers";

struct PendingHeaders {
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  bool armed = false;
};

// The platform layer's trampoline reports through the application, which
// lives in the UI process; here an escaping exception is only logged.
template <typename F>
auto Guarded(F&& body) noexcept -> decltype(body()) {
  try {
    return std::forward<F>(body)();
  } catch (const std::exception& e) {
    g_warning("Web extension: %s", e.what());
  } catch (...) {
    g_warning("Web extension: unknown exception");
  }
  if constexpr (!std::is_void_v<decltype(body())>) {
    return {};
  }
}

gboolean OnUserMessage(WebKitWebPage*,
                       WebKitUserMessage* message,
                       gpointer data) {
  return Guarded([&]() -> gboolean {
    if (std::string_view(webkit_user_message_get_name(message)) !=
        browser::kReplayHeadersMessage) {
      return FALSE;
    }
    GVariant* parameters = webkit_user_message_get_parameters(message);
    if (!parameters ||
        !g_variant_is_of_type(parameters,
                              G_VARIANT_TYPE(browser::kReplayHeadersFormat))) {
      return FALSE;
    }
    auto* pending = static_cast<PendingHeaders*>(data);
    const char* url = nullptr;
    GVariantIter* iter = nullptr;
    g_variant_get(parameters, "(&sa(ss))", &url, &iter);
    pending->url = browser::WithoutFragment(url);
    pending->headers.clear();
    const char* name = nullptr;
    const char* value = nullptr;
    while (g_variant_iter_next(iter, "(&s&s)", &name, &value)) {
      if (browser::IsReplayableHeader(name)) {
        pending->headers.emplace_back(name, value);
      }
    }
    g_variant_iter_free(iter);
    pending->armed = true;
    // The reply tells the UI process the headers are in place, so it can
    // start the submission.
    webkit_user_message_send_reply(
        message,
        webkit_user_message_new(browser::kReplayHeadersMessage, nullptr));
    return TRUE;
  });
}

gboolean OnSendRequest(WebKitWebPage*,
                       WebKitURIRequest* request,
                       WebKitURIResponse* redirected_response,
                       gpointer data) {
  return Guarded([&]() -> gboolean {
    auto* pending = static_cast<PendingHeaders*>(data);
    if (!pending->armed || redirected_response) {
      return FALSE;
    }
    const char* uri = webkit_uri_request_get_uri(request);
    if (!uri || browser::WithoutFragment(uri) != pending->url) {
      return FALSE;
    }
    pending->armed = false;
    SoupMessageHeaders* headers = webkit_uri_request_get_http_headers(request);
    if (!headers) {
      return FALSE;
    }
    for (const auto& [name, value] : pending->headers) {
      soup_message_headers_replace(headers, name.c_str(), value.c_str());
    }
    return FALSE;
  });
}

void DeletePending(gpointer data) {
  delete static_cast<PendingHeaders*>(data);
}

void OnPageCreated(WebKitWebExtension*, WebKitWebPage* page, gpointer) {
  Guarded([&] {
    auto* pending = new PendingHeaders;
    // The state goes with the page, and so do the handlers that use it.
    g_object_set_data_full(G_OBJECT(page), kPageStateKey, pending,
                           DeletePending);
    g_signal_connect(page, "user-message-received", G_CALLBACK(OnUserMessage),
                     pending);
    g_signal_connect(page, "send-request", G_CALLBACK(OnSendRequest), pending);
  });
}

}  // namespace

// The engine looks this entry up by name when it loads the module.
extern "C" G_MODULE_EXPORT void webkit_web_extension_initialize(
    WebKitWebExtension* extension);

void webkit_web_extension_initialize(WebKitWebExtension* extension) {
  g_signal_connect(extension, "page-created", G_CALLBACK(OnPageCreated),
                   nullptr);
}
