/*
 * Finds the visible message dialogs among GTK's top-level windows, to read their texts or to
 * answer them with OK.
 */
#include "tests/support/exception_reports.h"

#include <gtk/gtk.h>

namespace test_support {

namespace {

std::vector<GtkDialog*> ShowingReports() {
  std::vector<GtkDialog*> reports;
  GList* toplevels = gtk_window_list_toplevels();
  for (GList* item = toplevels; item; item = item->next) {
    // A dialog that is hidden but not destroyed is still in GTK's list, hence the check that it is
    // visible.
    if (GTK_IS_MESSAGE_DIALOG(item->data) &&
        gtk_widget_get_visible(GTK_WIDGET(item->data))) {
      reports.push_back(GTK_DIALOG(item->data));
    }
  }
  g_list_free(toplevels);
  return reports;
}

}  // namespace

std::vector<std::string> ExceptionReportTexts() {
  std::vector<std::string> texts;
  for (GtkDialog* report : ShowingReports()) {
    g_autofree char* text = nullptr;
    g_object_get(report, "text", &text, nullptr);
    texts.push_back(text ? text : "");
  }
  return texts;
}

void CloseExceptionReports() {
  // The dialogs are gathered before the first is answered, so a response handler may destroy its
  // own without upsetting the walk.
  for (GtkDialog* report : ShowingReports()) {
    gtk_dialog_response(report, GTK_RESPONSE_OK);
  }
}

}  // namespace test_support
