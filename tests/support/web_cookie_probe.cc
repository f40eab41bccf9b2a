// Loads one address in a real browser window, waits for the document to
// complete and quits. Exit code 0 when the page completed, 1 otherwise.
#include <glib.h>

#include <cstdio>
#include <exception>
#include <string>

#include "browser/renderer_setup.h"
#include "browser/web_browser.h"
#include "platform/application.h"
#include "platform/form.h"

namespace {

constexpr guint kTimeoutSeconds = 30;

// Starts the load and runs a main loop that either the completed document or the timeout quits;
// `completed` tells afterwards which it was.
int Run(const std::string& url) {
  platform::Application::Initialize();
  browser::SetUpRenderer();
  platform::Form form;
  browser::WebBrowser browser(form);
  browser.SetBounds(0, 0, 400, 300);
  form.SetSize(400, 300);
  form.Show();

  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  bool completed = false;
  browser.OnDocumentComplete = [&] {
    completed = true;
    g_main_loop_quit(loop);
  };
  const guint timeout = g_timeout_add_seconds(
      kTimeoutSeconds,
      [](gpointer data) -> gboolean {
        g_main_loop_quit(static_cast<GMainLoop*>(data));
        return G_SOURCE_REMOVE;
      },
      loop);
  browser.Navigate(url);
  g_main_loop_run(loop);
  // The timeout is still pending here and holds the loop that is released below. When it has fired
  // it has removed itself, and GLib complains about removing a source it no longer has.
  if (completed) {
    g_source_remove(timeout);
  }
  g_main_loop_unref(loop);
  return completed ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // A wrong argument count exits with 2, which keeps it apart from a page that did not complete.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s URL\n", argv[0]);
    return 2;
  }
  try {
    return Run(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
