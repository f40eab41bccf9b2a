/*
 * Notes windows mapped under the root through an X connection of its own, which the constructor
 * hooks into the GLib main loop; OnEvents then runs whenever the server has sent something.
 */
#include "tests/support/desktop/x_map_watch.h"

#include <glib-unix.h>

#include <stdexcept>

namespace desktop {

XMapWatch::XMapWatch() : display_(XOpenDisplay(nullptr)) {
  if (!display_) {
    throw std::runtime_error("No X display to watch");
  }
  XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
  // XSelectInput only queues its request; the flush sends it before the loop starts to wait.
  XFlush(display_);
  source_ = g_unix_fd_add(ConnectionNumber(display_), G_IO_IN, OnEvents, this);
}

XMapWatch::~XMapWatch() {
  g_source_remove(source_);
  XCloseDisplay(display_);
}

gboolean XMapWatch::OnEvents(gint, GIOCondition, gpointer self) {
  auto* watch = static_cast<XMapWatch*>(self);
  const TimePoint now = std::chrono::steady_clock::now();
  // Takes all that is pending: events Xlib has already read into its queue no longer make the
  // connection readable, so one left there would wait for the next to arrive.
  while (XPending(watch->display_)) {
    XEvent event;
    XNextEvent(watch->display_, &event);
    if (event.type == MapNotify && !event.xmap.override_redirect) {
      watch->Appeared(now);
    }
  }
  return G_SOURCE_CONTINUE;
}

}  // namespace desktop
