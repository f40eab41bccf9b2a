#include "tests/support/page_probe.h"

#include <webkit2/webkit2.h>

#include "tests/support/main_loop.h"

namespace test_support {

std::string Evaluate(GtkWidget* view, const std::string& script) {
  struct Result {
    bool done = false;
    std::string value;
  } result;
  webkit_web_view_evaluate_javascript(
      WEBKIT_WEB_VIEW(view), script.c_str(), -1, nullptr, nullptr, nullptr,
      [](GObject* source, GAsyncResult* async, gpointer data) {
        auto* result = static_cast<Result*>(data);
        g_autoptr(GError) error = nullptr;
        JSCValue* value = webkit_web_view_evaluate_javascript_finish(
            WEBKIT_WEB_VIEW(source), async, &error);
        if (value) {
          g_autofree char* text = jsc_value_to_string(value);
          result->value = text ? text : "";
          g_object_unref(value);
        } else {
          result->value = std::string("error: ") + error->message;
        }
        result->done = true;
      },
      &result);
  RunUntil([&] { return result.done; });
  return result.value;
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
  g_list_free(toplevels);
  return popups;
}

GtkWidget* PopupView(GtkWindow* popup) {
  return gtk_bin_get_child(GTK_BIN(popup));
}

}  // namespace test_support
