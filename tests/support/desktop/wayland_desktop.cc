// The desktop on the Wayland lane: sway's tree for the windows, its
// commands for focus and closing, and the lane's virtual pointer and
// keyboard for input. Clients cannot see each other's windows on Wayland;
// only the compositor can tell.
#include "tests/support/desktop/desktop.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>

#include "tests/support/main_loop.h"
#include "tests/support/status_notifier_watcher.h"
#include "tests/support/wayland/sway_json.h"
#include "tests/support/wayland/sway_tree.h"
#include "tests/support/wayland/virtual_input_client.h"

namespace desktop {

namespace {

using test_support::SwayCommand;
using test_support::SwayWindow;
using test_support::SwayWindows;
using test_support::VirtualInput;

std::optional<SwayWindow> Find(const std::string& window) {
  for (const SwayWindow& shown : SwayWindows()) {
    if (std::to_string(shown.id) == window) {
      return shown;
    }
  }
  return std::nullopt;
}

void Input(const std::string& command) {
  EXPECT_TRUE(VirtualInput(command)) << command;
}

constexpr int kParkedX = 1919;
constexpr int kParkedY = 1079;

// xdotool's names of the modifiers, as the keyboard's keys.
std::string KeyOf(const std::string& name) {
  static const std::map<std::string, std::string> kModifiers = {
      {"ctrl", "Control_L"}, {"alt", "Alt_L"}, {"shift", "Shift_L"}};
  const auto modifier = kModifiers.find(name);
  return modifier == kModifiers.end() ? name : modifier->second;
}

}  // namespace

testing::AssertionResult RunsOnTheDesktop() {
  return test_support::RunsOnWayland();
}

const bool kClientPlacesWindows = false;
const bool kSeesHiddenWindows = false;
const bool kMaximisesOnRequest = false;
const bool kDragsFromThePress = false;

Geometry GeometryOf(const std::string& window) {
  const std::optional<SwayWindow> shown = Find(window);
  if (!shown) {
    return {};
  }
  return {shown->rect.left + shown->content.left,
          shown->rect.top + shown->content.top, shown->content.width,
          shown->content.height};
}

// A window the client hides leaves sway's tree: every window there shows.
std::vector<std::string> Windows(const std::string& pattern, bool) {
  std::vector<std::string> windows;
  for (const SwayWindow& shown : SwayWindows()) {
    if (g_regex_match_simple(pattern.c_str(), shown.title.c_str(),
                             G_REGEX_MULTILINE, GRegexMatchFlags(0))) {
      windows.push_back(std::to_string(shown.id));
    }
  }
  return windows;
}

std::vector<std::string> ShownWindowTitles() {
  std::vector<std::string> titles;
  for (const SwayWindow& shown : SwayWindows()) {
    titles.push_back(shown.title);
  }
  return titles;
}

bool IsVisible(const std::string& window) {
  return Find(window).has_value();
}

void Activate(const std::string& window) {
  EXPECT_TRUE(SwayCommand("[con_id=" + window + "] focus"));
  EXPECT_TRUE(test_support::RunUntil([&] {
    const std::optional<SwayWindow> shown = Find(window);
    return shown && shown->focused;
  })) << "window "
      << window << " never got the keyboard";
}

void CloseAsPlayer(const std::string& window) {
  EXPECT_TRUE(SwayCommand("[con_id=" + window + "] kill"));
}

void PointAt(int x, int y) {
  Input("move " + std::to_string(x) + " " + std::to_string(y));
}

// The headless output draws the pointer into its own pixels, so a screenshot
// shows it where it stands. After a click it goes to the screen's corner,
// out of the way of what a test reads back.
void ClickOnScreen(int x, int y) {
  PointAt(x, y);
  Input("click left");
  PointAt(kParkedX, kParkedY);
}

void DoubleClickOnScreen(int x, int y) {
  PointAt(x, y);
  Input("doubleclick left");
  PointAt(kParkedX, kParkedY);
}

void PressOnScreen(int x, int y) {
  PointAt(x, y);
  Input("press left");
}

void ReleaseButton() {
  Input("release left");
}

void PressKeys(const std::string& keys) {
  g_auto(GStrv) chord = g_strsplit(keys.c_str(), "+", -1);
  const int count = static_cast<int>(g_strv_length(chord));
  for (int i = 0; i + 1 < count; ++i) {
    Input("down " + KeyOf(chord[i]));
  }
  Input("key " + KeyOf(chord[count - 1]));
  for (int i = count - 2; i >= 0; --i) {
    Input("up " + KeyOf(chord[i]));
  }
}

void TypeText(const std::string& text) {
  Input("type " + text);
}

struct Tray::Host {
  test_support::StatusNotifierWatcher watcher;
};

Tray::Tray() : host_(std::make_unique<Host>()) {}
Tray::~Tray() = default;

// Clicked as a host does it for a click on the icon it shows: the item's
// Activate. The icon's own pixels are the tray test's business; here the
// item offers a picture of its size.
bool Tray::ClickIcon(GdkPixbuf* icon) {
  test_support::StatusNotifierWatcher& watcher = host_->watcher;
  std::string shown;
  test_support::RunUntil([&] {
    for (const std::string& item : watcher.Items()) {
      g_autoptr(GVariant) pixmaps = watcher.ItemProperty(item, "IconPixmap");
      int width = 0;
      int height = 0;
      if (pixmaps && g_variant_n_children(pixmaps) > 0) {
        g_variant_get_child(pixmaps, 0, "(ii@ay)", &width, &height, nullptr);
      }
      if (width == gdk_pixbuf_get_width(icon) &&
          height == gdk_pixbuf_get_height(icon)) {
        shown = item;
      }
    }
    return !shown.empty();
  });
  return !shown.empty() &&
         watcher.CallItem(shown, "Activate", g_variant_new("(ii)", 0, 0));
}

}  // namespace desktop
