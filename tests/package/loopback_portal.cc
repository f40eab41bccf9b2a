// Serves a stand-in log-in page at a loopback address and prints each request
// for it, so that a check can see an installed client ask for its log-in
// page:
//
//   loopback_portal http://127.0.0.1:PORT/PATH
//
// Prints one line once it listens, then "METHOD TARGET" for each request; a
// SIGTERM or SIGINT ends it.
#include <glib-unix.h>
#include <glib.h>

#include <csignal>
#include <exception>
#include <iostream>

#include "tests/support/page_server.h"

namespace {

constexpr char kLogInPage[] =
    "<!DOCTYPE html><title>Log in</title><body>Log in to Zerikath</body>";

gboolean Quit(gpointer loop) {
  g_main_loop_quit(static_cast<GMainLoop*>(loop));
  return G_SOURCE_REMOVE;
}

}  // namespace

int main(int argc, char** argv) {
  g_autoptr(GUri) address =
      argc == 2 ? g_uri_parse(argv[1], G_URI_FLAGS_NONE, nullptr) : nullptr;
  if (!address || g_strcmp0(g_uri_get_host(address), "127.0.0.1") != 0 ||
      g_uri_get_port(address) <= 0) {
    std::cerr << "usage: loopback_portal http://127.0.0.1:PORT/PATH\n";
    return 2;
  }
  try {
    test_support::PageServer server(g_uri_get_port(address));
    server.Route(g_uri_get_path(address),
                 [](const test_support::ServedRequest& request) {
                   std::cout << request.method << ' ' << request.Target()
                             << std::endl;
                   test_support::PageResponse page;
                   page.body = kLogInPage;
                   return page;
                 });
    std::cout << "Listening on " << server.Url("/") << std::endl;
    g_autoptr(GMainLoop) loop = g_main_loop_new(nullptr, FALSE);
    g_unix_signal_add(SIGTERM, Quit, loop);
    g_unix_signal_add(SIGINT, Quit, loop);
    g_main_loop_run(loop);
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
  return 0;
}
