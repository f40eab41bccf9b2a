/*
 * Keeps its own X connection and stores a time for each window mapped under the root, skipping
 * override-redirect ones; the list grows only while the GLib loop runs OnEvents.
 */
#include "bench/map_watch.h"

#include <glib-unix.h>

#include <stdexcept>

namespace bench {

MapWatch::MapWatch() : display_(XOpenDisplay(nullptr)) {
  if (!display_) {
    throw std::runtime_error("No X display to watch");
  }
  XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
  // Sends the buffered request now, since nothing else here would before events are awaited.
  XFlush(display_);
  source_ = g_unix_fd_add(ConnectionNumber(display_), G_IO_IN, OnEvents, this);
}

MapWatch::~MapWatch() {
  // Removed first, as the source watches the connection's descriptor and points to this object.
  g_source_remove(source_);
  XCloseDisplay(display_);
}

std::optional<MapWatch::TimePoint> MapWatch::FirstMapSince(
    TimePoint since) const {
  for (const TimePoint& map : maps_) {
    if (map >= since) {
      return map;
    }
  }
  return std::nullopt;
}

gboolean MapWatch::OnEvents(gint, GIOCondition, gpointer self) {
  auto* watch = static_cast<MapWatch*>(self);
  const TimePoint now = std::chrono::steady_clock::now();
  while (XPending(watch->display_)) {
    XEvent event;
    XNextEvent(watch->display_, &event);
    if (event.type == MapNotify && !event.xmap.override_redirect) {
      watch->maps_.push_back(now);
    }
  }
  return G_SOURCE_CONTINUE;
}

}  // namespace bench
