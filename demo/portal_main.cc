// The demo portal as a program. It serves the portal on 127.0.0.1 and
// writes each request it receives to the standard output. Given a client
// command, it starts the client once the portal listens, ends when the
// client ends, with the client's exit status, and stops the client when it is
// stopped itself (SIGINT, SIGTERM, SIGHUP), ending with status 0 then:
// `make run` is this with the demo client.
#include <glib-unix.h>
#include <glib.h>
#include <sys/wait.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <optional>

#include "demo/demo_portal.h"

namespace {

struct Run {
  GMainLoop* loop = nullptr;
  GPid client = 0;
  bool client_running = false;
  int stop_signals = 0;
  int exit_status = 0;
};

gboolean OnStopSignal(gpointer data) {
  auto* run = static_cast<Run*>(data);
  ++run->stop_signals;
  if (run->client_running) {
    // The portal ends once the client has, so it never leaves one behind;
    // a client that does not stop when asked is ended at the next signal.
    kill(run->client, run->stop_signals == 1 ? SIGTERM : SIGKILL);
  } else {
    g_main_loop_quit(run->loop);
  }
  return G_SOURCE_CONTINUE;
}

void OnClientExit(GPid pid, gint status, gpointer data) {
  auto* run = static_cast<Run*>(data);
  g_spawn_close_pid(pid);
  run->client_running = false;
  // A client stopped with the portal ends as asked: that is no failure.
  if (run->stop_signals == 0) {
    run->exit_status =
        WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  g_main_loop_quit(run->loop);
}

bool StartClient(char** argv, Run& run) {
  g_autoptr(GError) error = nullptr;
  if (!g_spawn_async(nullptr, argv, nullptr,
                     static_cast<GSpawnFlags>(G_SPAWN_DO_NOT_REAP_CHILD |
                                              G_SPAWN_SEARCH_PATH |
                                              G_SPAWN_CHILD_INHERITS_STDIN),
                     nullptr, nullptr, &run.client, &error)) {
    g_printerr("zerikath-demo-portal: cannot start %s: %s\n", argv[0],
               error->message);
    return false;
  }
  run.client_running = true;
  g_child_watch_add(run.client, OnClientExit, &run);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int port = demo::kDemoPortalPort;
  g_auto(GStrv) client = nullptr;
  const GOptionEntry options[] = {
      {"port", 'p', G_OPTION_FLAG_NONE, G_OPTION_ARG_INT, &port,
       "Listen on 127.0.0.1:N (0: any free port)", "N"},
      {G_OPTION_REMAINING, 0, G_OPTION_FLAG_NONE, G_OPTION_ARG_STRING_ARRAY,
       &client, nullptr, nullptr},
      {}};
  g_autoptr(GOptionContext) context =
      g_option_context_new("[-- CLIENT [ARGUMENT...]]");
  g_option_context_set_summary(
      context,
      "Serves the Zerikath demo portal on 127.0.0.1 until stopped.\n"
      "With a client command, starts the client once the portal listens\n"
      "and ends when it ends, with its exit status.");
  g_option_context_add_main_entries(context, options, nullptr);
  g_autoptr(GError) error = nullptr;
  if (!g_option_context_parse(context, &argc, &argv, &error)) {
    g_printerr("zerikath-demo-portal: %s\n", error->message);
    return 2;
  }
  if (port < 0 || port > 65535) {
    g_printerr("zerikath-demo-portal: no port %d\n", port);
    return 2;
  }

  // Whoever reads the log reads it as it comes, also through a pipe.
  setvbuf(stdout, nullptr, _IOLBF, 0);
  std::optional<demo::DemoPortal> portal;
  try {
    portal.emplace(port);
  } catch (const std::exception& e) {
    g_printerr("zerikath-demo-portal: %s\n", e.what());
    return 1;
  }
  portal->WatchRequests([](const local_http::ServedRequest& request) {
    std::printf("%s %s\n", request.method.c_str(), request.Target().c_str());
  });
  std::printf("Zerikath demo portal: %s\n",
              portal->Url(demo::kLoginPath).c_str());

  Run run;
  run.loop = g_main_loop_new(nullptr, FALSE);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    g_unix_signal_add(signal, OnStopSignal, &run);
  }
  if (client && client[0] && !StartClient(client, run)) {
    return 1;
  }
  g_main_loop_run(run.loop);
  g_main_loop_unref(run.loop);
  return run.exit_status;
}
