/*
 * Takes a picture in two asynchronous steps: the engine draws the visible region into a cairo
 * surface, then a GTask worker thread encodes it as PNG in memory. One heap-allocated Request
 * carries the callback through both steps and is handed from one to the next. The surface and the
 * PNG bytes travel in an Encoding that the task owns. Cancellation ends either step without a
 * callback, while other failures reach it as an error text.
 */
#include "browser/page_snapshot.h"

#include <webkit2/webkit2.h>

#include <memory>
#include <utility>

#include "platform/gobject_ptr.h"
#include "platform/guard.h"

namespace browser {

namespace {

using Done = std::function<void(const PageSnapshot&)>;

// What the snapshot is for; it stays on the thread that asked, to run and to
// go there.
struct Request {
  Done done;
  platform::GObjectPtr<GCancellable> cancellable;
};

// What the encoding thread gets and gives back.
struct Encoding {
  explicit Encoding(cairo_surface_t* picture) : surface(picture) {}
  // Releases the surface reference that the engine's finish call handed over; a copy would release
  // it twice, so copying is ruled out.
  ~Encoding() { cairo_surface_destroy(surface); }
  Encoding(const Encoding&) = delete;
  Encoding& operator=(const Encoding&) = delete;

  cairo_surface_t* const surface;
  std::string png;
};

// cairo calls this for each piece of output in order, so the pieces are appended.
cairo_status_t Append(void* png, const unsigned char* data, unsigned length) {
  static_cast<std::string*>(png)->append(reinterpret_cast<const char*>(data),
                                         length);
  return CAIRO_STATUS_SUCCESS;
}

// On the encoding thread: a picture of a large screen takes a few hundred
// milliseconds to encode.
void Encode(GTask* task, gpointer, gpointer data, GCancellable*) {
  auto* encoding = static_cast<Encoding*>(data);
  const cairo_status_t status = cairo_surface_write_to_png_stream(
      encoding->surface, Append, &encoding->png);
  if (status != CAIRO_STATUS_SUCCESS) {
    g_task_return_new_error(task, G_IO_ERROR, G_IO_ERROR_FAILED, "%s",
                            cairo_status_to_string(status));
    return;
  }
  g_task_return_boolean(task, TRUE);
}

// Back on the thread that asked, also when the snapshot was cancelled.
void OnEncoded(GObject*, GAsyncResult* result, gpointer data) {
  const std::unique_ptr<Request> request(static_cast<Request*>(data));
  platform::Guarded([&] {
    GTask* task = G_TASK(result);
    g_autoptr(GError) error = nullptr;
    // By default a GTask reports cancellation once its cancellable is cancelled, even if the
    // encoding succeeded, so a late cancel still keeps done from running.
    if (!g_task_propagate_boolean(task, &error)) {
      if (!g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
        request->done({"", error->message});
      }
      return;
    }
    auto* encoding = static_cast<Encoding*>(g_task_get_task_data(task));
    request->done({std::move(encoding->png), ""});
  });
}

void OnSnapshot(GObject* view, GAsyncResult* result, gpointer data) {
  std::unique_ptr<Request> request(static_cast<Request*>(data));
  platform::Guarded([&] {
    g_autoptr(GError) error = nullptr;
    cairo_surface_t* surface = webkit_web_view_get_snapshot_finish(
        WEBKIT_WEB_VIEW(view), result, &error);
    if (!surface) {
      if (!g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
        request->done({"", error->message});
      }
      return;
    }
    // Read before request.release() below empties the pointer; from then on OnEncoded owns the
    // Request.
    GCancellable* cancellable = request->cancellable.get();
    platform::GObjectPtr<GTask> task(
        g_task_new(nullptr, cancellable, OnEncoded, request.release()));
    g_task_set_task_data(task.get(), new Encoding(surface), [](gpointer data) {
      delete static_cast<Encoding*>(data);
    });
    g_task_run_in_thread(task.get(), Encode);
  });
}

}  // namespace

void TakePageSnapshot(WebKitWebView* view,
                      GCancellable* cancellable,
                      std::function<void(const PageSnapshot&)> done) {
  // The Request takes its own reference to the cancellable, because the encoding step needs it
  // after this call has returned. The cancellable must not be null.
  webkit_web_view_get_snapshot(
      view, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE,
      cancellable, OnSnapshot,
      new Request{std::move(done),
                  platform::GObjectPtr<GCancellable>(
                      G_CANCELLABLE(g_object_ref(cancellable)))});
}

}  // namespace browser
