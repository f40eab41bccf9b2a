/*
 * Flattens sway's container tree into a list of windows, and checks the environment a lane test
 * needs. SwayWindows asks for the tree and Collect walks it depth first, copying out each node
 * that has an app_id, so nothing in the list points back into the JSON. OwnSwayWindows narrows
 * that list to this process and one title. Each listing asks sway anew and is a snapshot.
 */
#include "tests/support/wayland/sway_tree.h"

#include <gdk/gdk.h>
#ifdef GDK_WINDOWING_WAYLAND
#include <gdk/gdkwayland.h>
#endif
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/support/wayland/sway_json.h"

namespace test_support {

namespace {

platform::Rect RectOf(JsonObject* node, const char* member) {
  if (!json_object_has_member(node, member)) {
    return {};
  }
  JsonObject* rect = json_object_get_object_member(node, member);
  return {static_cast<int>(json_object_get_int_member(rect, "x")),
          static_cast<int>(json_object_get_int_member(rect, "y")),
          static_cast<int>(json_object_get_int_member(rect, "width")),
          static_cast<int>(json_object_get_int_member(rect, "height"))};
}

std::string StringOf(JsonObject* node, const char* member) {
  // json-glib gives a null pointer for a JSON null, and a std::string cannot be built from one, so
  // null reads as empty just as a missing member does.
  if (!json_object_has_member(node, member) ||
      JSON_NODE_HOLDS_NULL(json_object_get_member(node, member))) {
    return "";
  }
  return json_object_get_string_member(node, member);
}

void Collect(JsonObject* node, std::vector<SwayWindow>& windows) {
  // Outputs, workspaces and split containers have no app_id, and an X11 window has a null one:
  // such nodes are walked through but not listed.
  if (json_object_has_member(node, "app_id") &&
      !JSON_NODE_HOLDS_NULL(json_object_get_member(node, "app_id"))) {
    windows.push_back(
        {static_cast<int>(json_object_get_int_member(node, "id")),
         StringOf(node, "app_id"), StringOf(node, "name"),
         StringOf(node, "border"), RectOf(node, "rect"),
         RectOf(node, "window_rect"),
         static_cast<int>(json_object_get_int_member(node, "pid")),
         json_object_get_boolean_member(node, "focused") != FALSE});
  }
  // Tiled children are under "nodes" and floating ones under "floating_nodes"; reading the first
  // alone would miss floating windows.
  for (const char* children : {"nodes", "floating_nodes"}) {
    if (!json_object_has_member(node, children)) {
      continue;
    }
    JsonArray* array = json_object_get_array_member(node, children);
    for (guint index = 0; index < json_array_get_length(array); ++index) {
      Collect(json_array_get_object_element(array, index), windows);
    }
  }
}

}  // namespace

std::vector<SwayWindow> SwayWindows() {
  const platform::GObjectPtr<JsonParser> tree = AskSway(SwayRequest::kGetTree);
  if (!tree) {
    return {};
  }
  std::vector<SwayWindow> windows;
  Collect(json_node_get_object(json_parser_get_root(tree.get())), windows);
  return windows;
}

std::vector<SwayWindow> OwnSwayWindows(const std::string& title) {
  std::vector<SwayWindow> own;
  for (const SwayWindow& window : SwayWindows()) {
    // Another client of the same sway may have a window with this title; the pid keeps it out.
    if (window.pid == getpid() && window.title == title) {
      own.push_back(window);
    }
  }
  return own;
}

testing::AssertionResult RunsOnWayland() {
  const char* backend = std::getenv("GDK_BACKEND");
  // The match is exact: a list such as "wayland,x11" is refused too, since it would let GDK fall
  // back to X.
  if (!backend || std::strcmp(backend, "wayland") != 0) {
    return testing::AssertionFailure() << "GDK_BACKEND is not wayland";
  }
  if (std::getenv("DISPLAY")) {
    return testing::AssertionFailure() << "DISPLAY is set";
  }
#ifdef GDK_WINDOWING_WAYLAND
  if (!GDK_IS_WAYLAND_DISPLAY(gdk_display_get_default())) {
    return testing::AssertionFailure() << "GDK's display is not Wayland";
  }
#endif
  if (!std::getenv("SWAYSOCK")) {
    return testing::AssertionFailure() << "no sway to ask";
  }
  return testing::AssertionSuccess();
}

}  // namespace test_support
