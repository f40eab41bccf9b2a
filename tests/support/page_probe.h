#ifndef TESTS_SUPPORT_PAGE_PROBE_H_
#define TESTS_SUPPORT_PAGE_PROBE_H_

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>
#include <vector>

namespace test_support {

// Runs `script` in the main frame of the web view `view` and returns its
// value as text, or "error: ..." when it throws.
std::string Evaluate(GtkWidget* view, const std::string& script);

// Waits until `expression`, evaluated in the page of `view`, gives `value`;
// fails with what it last gave. It asks once a frame of the view's window,
// so that the page keeps drawing and taking input meanwhile; the view must
// be on screen. The pace is kept here, not in the page: a page that is held
// back or replaced gives a script awaiting its next frame no answer.
testing::AssertionResult WaitForPageValue(GtkWidget* view,
                                          const std::string& expression,
                                          const std::string& value);

// The address the web view `view` shows.
std::string PageUri(GtkWidget* view);

// The title of the page in `view` as the browser side knows it: a change of
// it has reached the page's handlers once this returns it.
std::string PageTitle(GtkWidget* view);

// The page zoom of `view` as the browser side has set it: 1 is 100 %.
double ZoomLevel(GtkWidget* view);

// Ends the web process of `view` as a crash would.
void TerminateWebProcess(GtkWidget* view);

// The browser's popup windows that are showing: top-level windows whose only
// child is a web view.
std::vector<GtkWindow*> PopupWindows();

// The web view of a popup window.
GtkWidget* PopupView(GtkWindow* popup);

}  // namespace test_support

#endif  // TESTS_SUPPORT_PAGE_PROBE_H_
