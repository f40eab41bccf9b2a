/*
 * Turns a decoded form into a loaded page and later submits that page's form by script.
 * LoadReplayPage and SubmitReplay are separate calls because the script takes the first form of
 * whatever document the view holds, so the page must be there before it runs. With headers to
 * carry, the submission waits in a heap-allocated PendingSubmission until the web process answers,
 * and OnHeadersDelivered then submits it or drops it.
 */
#include "browser/post_replay.h"

#include <memory>
#include <utility>

#include "browser/model/replay_headers.h"
#include "browser/model/replay_page.h"
#include "platform/gobject_ptr.h"
#include "platform/guard.h"

namespace browser {

namespace {

// Submits the replay page's form. It goes through the page's own submit, so
// the submission is reported like any other.
constexpr char kSubmitScript[] =
    "HTMLFormElement.prototype.submit.call(document.forms[0]);";

void Submit(WebKitWebView* view) {
  webkit_web_view_evaluate_javascript(view, kSubmitScript, -1, nullptr, nullptr,
                                      nullptr, nullptr, nullptr);
}

struct PendingSubmission {
  std::function<bool()> still_wanted;
};

// Takes ownership of `data` on entry, so the PendingSubmission is freed on every way out, a
// cancelled or failed delivery included.
void OnHeadersDelivered(GObject* source, GAsyncResult* result, gpointer data) {
  std::unique_ptr<PendingSubmission> pending(
      static_cast<PendingSubmission*>(data));
  platform::Guarded([&] {
    g_autoptr(GError) error = nullptr;
    platform::GObjectPtr<WebKitUserMessage> reply(
        webkit_web_view_send_message_to_page_finish(WEBKIT_WEB_VIEW(source),
                                                    result, &error));
    // Cancellation is tested first: `still_wanted` may refer to an object that cancelled the call
    // as it was destroyed, and the short circuit keeps it from being called then.
    if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED) ||
        !pending->still_wanted()) {
      return;
    }
    if (error) {
      g_warning("Replayed request goes without its extra headers: %s",
                error->message);
    }
    Submit(WEBKIT_WEB_VIEW(source));
  });
}

}  // namespace

void LoadReplayPage(WebKitWebView* view,
                    const std::string& url,
                    const std::string& base,
                    const DecodedForm& form) {
  const std::string page = BuildReplayPage(url, form);
  webkit_web_view_load_html(view, page.c_str(), base.c_str());
}

void SubmitReplay(WebKitWebView* view,
                  const std::string& url,
                  const Headers& headers,
                  GCancellable* cancellable,
                  std::function<bool()> still_wanted) {
  if (headers.empty()) {
    Submit(view);
    return;
  }
  // The page has committed, so the message reaches the process that will
  // send the submission.
  GVariantBuilder builder;
  g_variant_builder_init(&builder, G_VARIANT_TYPE("a(ss)"));
  for (const auto& [name, value] : headers) {
    g_variant_builder_add(&builder, "(ss)", name.c_str(), value.c_str());
  }
  // The message and its parameters start as floating references that the send takes over, so
  // nothing is released here.
  WebKitUserMessage* message = webkit_user_message_new(
      kReplayHeadersMessage,
      g_variant_new(kReplayHeadersFormat, url.c_str(), &builder));
  webkit_web_view_send_message_to_page(
      view, message, cancellable, OnHeadersDelivered,
      new PendingSubmission{std::move(still_wanted)});
}

}  // namespace browser
