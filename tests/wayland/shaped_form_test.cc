// A window that draws its own frame, on the Wayland lane: sway frames it
// with nothing of its own, and the parts its shape leaves out take no
// input. (sway 1.7 does not pass a click there on to the window below, as
// X11 desktops and GNOME and KDE do: the hole is dead, not the form.)
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "platform/form.h"
#include "platform/shape.h"
#include "tests/support/main_loop.h"
#include "tests/support/wayland/sway_tree.h"
#include "tests/support/wayland/virtual_input_client.h"

namespace {

using test_support::OwnSwayWindows;
using test_support::RunUntil;
using test_support::SwayWindow;
using test_support::VirtualInput;

// What the pointer did to a window, counted on "event", which comes before
// the form's own press handler (that one keeps presses to itself).
struct PointerSeen {
  int enters = 0;
  int leaves = 0;
  int presses = 0;
};

gboolean Count(GtkWidget*, GdkEvent* event, gpointer data) {
  auto* seen = static_cast<PointerSeen*>(data);
  switch (event->type) {
    case GDK_ENTER_NOTIFY:
      ++seen->enters;
      break;
    case GDK_LEAVE_NOTIFY:
      ++seen->leaves;
      break;
    case GDK_BUTTON_PRESS:
      ++seen->presses;
      break;
    default:
      break;
  }
  return FALSE;
}

// The one window of this process titled `title`, once sway frames it as
// `border`.
SwayWindow WaitForWindow(const std::string& title, const std::string& border) {
  std::vector<SwayWindow> windows;
  EXPECT_TRUE(RunUntil(
      [&] {
        windows = OwnSwayWindows(title);
        return windows.size() == 1 && windows[0].border == border;
      },
      10000))
      << title << " framed as " << border;
  return windows.empty() ? SwayWindow{} : windows[0];
}

// Moves the pointer to (x, y) of `window`'s content.
bool MoveTo(const SwayWindow& window, int x, int y) {
  return VirtualInput(
      "move " + std::to_string(window.rect.left + window.content.left + x) +
      " " + std::to_string(window.rect.top + window.content.top + y));
}

TEST(ShapedFormOnWaylandTest, HasNoFrameOfSwaysAndItsHolesTakeNoInput) {
  ASSERT_TRUE(test_support::RunsOnWayland());
  // The form's shape is its left half only.
  platform::Form form;
  form.SetCaption("shaped");
  form.SetColor(0x3366cc);
  form.SetBounds(0, 0, 400, 300);
  platform::Region shape(cairo_region_create());
  platform::AddRect(shape.get(), {0, 0, 200, 300});
  form.SetShape(shape.get());
  PointerSeen seen;
  g_signal_connect(form.window(), "event", G_CALLBACK(Count), &seen);
  form.Show();
  const SwayWindow shaped = WaitForWindow("shaped", "csd");
  EXPECT_EQ(shaped.content.width, 400);
  EXPECT_EQ(shaped.content.height, 300);

  // The pointer is the form's once the form says so, and so is a click.
  ASSERT_TRUE(MoveTo(shaped, 100, 150));
  ASSERT_TRUE(RunUntil([&] { return seen.enters == 1; }, 10000));
  ASSERT_TRUE(VirtualInput("click left"));
  EXPECT_TRUE(RunUntil([&] { return seen.presses >= 1; }, 10000));
  const int presses = seen.presses;

  // In the hole the pointer has left the form, and a click there is not
  // the form's: coming back in afterwards shows the click was handled.
  ASSERT_TRUE(MoveTo(shaped, 300, 150));
  ASSERT_TRUE(RunUntil([&] { return seen.leaves == 1; }, 10000));
  ASSERT_TRUE(VirtualInput("click left"));
  ASSERT_TRUE(MoveTo(shaped, 100, 150));
  ASSERT_TRUE(RunUntil([&] { return seen.enters == 2; }, 10000));
  EXPECT_EQ(seen.presses, presses);
}

}  // namespace
