/*
 * Lets a test question and steer web views from outside the page. Scripts run asynchronously in
 * the engine, so Evaluate starts one and turns the main loop until the callback has filled in a
 * shared answer; WaitForPageValue repeats that until the value fits. The other functions ask the
 * view or GTK directly and return at once.
 */
#include "tests/support/page_probe.h"

#include <webkit2/webkit2.h>

#include <memory>

#include "tests/support/desktop/x_input.h"
#include "tests/support/eventually.h"
#include "tests/support/main_loop.h"

namespace test_support {

namespace {

// A script's answer, shared with the engine's callback, which may come after
// the waiting gave up.
struct Answer {
  // Separate from the value, because an empty string is a valid answer too.
  bool done = false;
  std::string value;
};
using SharedAnswer = std::shared_ptr<Answer>;

void Record(JSCValue* value, GError* error, gpointer data) {
  // Takes over the heap-allocated shared pointer made in Evaluate, so the callback's share of the
  // answer is released on return, even when nobody waits any more.
  std::unique_ptr<SharedAnswer> answer(static_cast<SharedAnswer*>(data));
  if (value) {
    g_autofree char* text = jsc_value_to_string(value);
    (*answer)->value = text ? text : "";
    // The finish call handed over a reference to the value, which is dropped here.
    g_object_unref(value);
  } else {
    (*answer)->value = std::string("error: ") + error->message;
  }
  (*answer)->done = true;
}

std::string Wait(const SharedAnswer& answer) {
  // If the time runs out, the value is still empty and the caller gets "" rather than an "error: "
  // text.
  RunUntil([&] { return answer->done; });
  return answer->value;
}

}  // namespace

std::string Evaluate(GtkWidget* view, const std::string& script) {
  auto answer = std::make_shared<Answer>();
  webkit_web_view_evaluate_javascript(
      WEBKIT_WEB_VIEW(view), script.c_str(), -1, nullptr, nullptr, nullptr,
      [](GObject* source, GAsyncResult* async, gpointer data) {
        g_autoptr(GError) error = nullptr;
        JSCValue* value = webkit_web_view_evaluate_javascript_finish(
            WEBKIT_WEB_VIEW(source), async, &error);
        Record(value, error, data);
      },
      new SharedAnswer(answer));
  return Wait(answer);
}

testing::AssertionResult WaitForPageValue(GtkWidget* view,
                                          const std::string& expression,
                                          const std::string& value) {
  return Eventually(
      [&] {
        // String() makes the comparison one of text: a ratio of 2 is matched by "2", a boolean by
        // "true".
        desktop::WaitForFrame(view);
        return Evaluate(view, "String(" + expression + ")");
      },
      testing::Eq(value));
}

std::string PageUri(GtkWidget* view) {
  const char* uri = webkit_web_view_get_uri(WEBKIT_WEB_VIEW(view));
  return uri ? uri : "";
}

std::string PageTitle(GtkWidget* view) {
  const char* title = webkit_web_view_get_title(WEBKIT_WEB_VIEW(view));
  return title ? title : "";
}

double ZoomLevel(GtkWidget* view) {
  return webkit_web_view_get_zoom_level(WEBKIT_WEB_VIEW(view));
}

void TerminateWebProcess(GtkWidget* view) {
  webkit_web_view_terminate_web_process(WEBKIT_WEB_VIEW(view));
}

std::vector<GtkWindow*> PopupWindows() {
  std::vector<GtkWindow*> popups;
  GList* toplevels = gtk_window_list_toplevels();
  for (GList* item = toplevels; item; item = item->next) {
    GtkWidget* child = gtk_bin_get_child(GTK_BIN(item->data));
    if (child && WEBKIT_IS_WEB_VIEW(child) &&
        gtk_widget_get_visible(GTK_WIDGET(item->data))) {
      popups.push_back(GTK_WINDOW(item->data));
    }
  }
  // Frees only the list. The windows belong to GTK, so the pointers returned hold no reference and
  // are good only while the popups exist.
  g_list_free(toplevels);
  return popups;
}

GtkWidget* PopupView(GtkWindow* popup) {
  return gtk_bin_get_child(GTK_BIN(popup));
}

}  // namespace test_support
