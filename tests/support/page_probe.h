#ifndef TESTS_SUPPORT_PAGE_PROBE_H_
#define TESTS_SUPPORT_PAGE_PROBE_H_

#include <gtk/gtk.h>

#include <string>
#include <vector>

namespace test_support {

// Runs `script` in the main frame of the web view `view` and returns its
// value as text, or "error: ..." when it throws.
std::string Evaluate(GtkWidget* view, const std::string& script);

// The browser's popup windows that are showing: top-level windows whose only
// child is a web view.
std::vector<GtkWindow*> PopupWindows();

// The web view of a popup window.
GtkWidget* PopupView(GtkWindow* popup);

}  // namespace test_support

#endif  // TESTS_SUPPORT_PAGE_PROBE_H_
