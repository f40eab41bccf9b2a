/*
 * Subscribes to sway's window events and reports each new window from the GLib main loop. The
 * constructor subscribes first and only then watches the connection; from there OnEvent reads one
 * message per call and hands the time to Appeared.
 */
#include "tests/support/desktop/sway_window_watch.h"

#include <glib-unix.h>
#include <json-glib/json-glib.h>

#include <cstdio>
#include <stdexcept>

namespace desktop {

namespace {

// Whether a window event's JSON says a window was made.
bool NewWindow(const std::string& event) {
  g_autoptr(JsonParser) parser = json_parser_new();
  if (!json_parser_load_from_data(parser, event.c_str(), -1, nullptr)) {
    return false;
  }
  JsonNode* root = json_parser_get_root(parser);
  if (!JSON_NODE_HOLDS_OBJECT(root)) {
    return false;
  }
  const char* change = json_object_get_string_member_with_default(
      json_node_get_object(root), "change", "");
  return g_strcmp0(change, "new") == 0;
}

}  // namespace

SwayWindowWatch::SwayWindowWatch() {
  const std::string reply =
      sway_.Ask(test_support::SwayRequest::kSubscribe, R"(["window"])");
  if (reply.find("true") == std::string::npos) {
    throw std::runtime_error("sway refused the subscription: " + reply);
  }
  source_ = g_unix_fd_add(sway_.fd(), G_IO_IN, OnEvent, this);
}

SwayWindowWatch::~SwayWindowWatch() {
  // Zero once OnEvent has ended the source itself; GLib complains about removing an id it no
  // longer knows.
  if (source_) {
    g_source_remove(source_);
  }
}

gboolean SwayWindowWatch::OnEvent(gint, GIOCondition, gpointer self) {
  auto* watch = static_cast<SwayWindowWatch*>(self);
  // Taken before the read and the JSON parsing, so that neither delays the recorded time.
  const TimePoint now = std::chrono::steady_clock::now();
  // A failed read must not unwind through GLib's C frames.
  try {
    const test_support::SwayMessage message = watch->sway_.Read();
    if (message.type == test_support::kSwayWindowEvent &&
        NewWindow(message.payload)) {
      watch->Appeared(now);
    }
  } catch (const std::runtime_error& problem) {
    std::fprintf(stderr, "no more windows seen: %s\n", problem.what());
    // G_SOURCE_REMOVE destroys the source, so the destructor must not find its id.
    watch->source_ = 0;
    return G_SOURCE_REMOVE;
  }
  return G_SOURCE_CONTINUE;
}

}  // namespace desktop
