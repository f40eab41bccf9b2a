// The floor the client is measured against: a bare GTK window holding one
// WebKitGTK view with the engine's defaults, loading one address at one size.
// Whatever the client costs beyond this, its own code costs. It marks the
// engine's steps of a navigation as the client does, for the hand-off's
// breakdown, and decides nothing the engine would not.
//
//   zerikath-bench-floor URL WIDTH HEIGHT
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <cstdlib>

#include "platform/timing_marks.h"

namespace {

const char* OrEmpty(const char* text) {
  return text ? text : "";
}

gboolean OnDecidePolicy(WebKitWebView*,
                        WebKitPolicyDecision* decision,
                        WebKitPolicyDecisionType type,
                        gpointer) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
    platform::TimingMark("response",
                         OrEmpty(webkit_uri_response_get_uri(
                             webkit_response_policy_decision_get_response(
                                 WEBKIT_RESPONSE_POLICY_DECISION(decision)))));
  } else if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(
            WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    platform::TimingMark("navigation-policy",
                         OrEmpty(webkit_uri_request_get_uri(
                             webkit_navigation_action_get_request(action))));
    // What the engine's own handler does with a navigation.
    webkit_policy_decision_use(decision);
    platform::TimingMark("navigation-answered", "use");
    return TRUE;
  }
  return FALSE;
}

void OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer) {
  if (event == WEBKIT_LOAD_COMMITTED) {
    platform::TimingMark("load-committed",
                         OrEmpty(webkit_web_view_get_uri(view)));
  } else if (event == WEBKIT_LOAD_FINISHED) {
    platform::TimingMark("load-finished",
                         OrEmpty(webkit_web_view_get_uri(view)));
  }
}

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s URL WIDTH HEIGHT\n", argv[0]);
    return 2;
  }
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), std::atoi(argv[2]),
                              std::atoi(argv[3]));
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  GtkWidget* view = webkit_web_view_new();
  g_signal_connect(view, "decide-policy", G_CALLBACK(OnDecidePolicy), nullptr);
  g_signal_connect(view, "load-changed", G_CALLBACK(OnLoadChanged), nullptr);
  gtk_container_add(GTK_CONTAINER(window), view);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), argv[1]);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
