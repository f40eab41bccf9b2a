// The launcher window for real: its artwork, shape and cut-outs on an X
// screen over a desktop, dragging it by its artwork, and the desktop entry
// its creation makes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/desktop.h"
#include "tests/support/desktop/pointer_drag.h"
#include "tests/ui/launcher_fixture.h"

namespace launcher_test {
namespace {

// The address box and its button are drawn whole at their designed size:
// nothing of them is cut off by the window's shape.
TEST_F(LauncherTest, AddressBoxFitsItsCutOut) {
  Create(0);
  for (const auto& [control, rect] :
       {std::pair<const platform::Control*, platform::Rect>{&form_->Edit1,
                                                            kEdit1},
        {&form_->Button1, kButton1}}) {
    ASSERT_TRUE(Eventually(
        [&] {
          GtkAllocation allocation;
          gtk_widget_get_allocation(control->widget(), &allocation);
          return std::pair(allocation.width, allocation.height);
        },
        Eq(std::pair(rect.width, rect.height))))
        << rect.top;
  }
  // The box's frame is drawn alike at its top and bottom rows, so its
  // bottom edge lies inside the window's shape.
  const auto [left, top] = Origin();
  const int x = left + kEdit1.left + kEdit1.width / 2;
  // Its top row, middle row and bottom row.
  EXPECT_TRUE(Eventually(
      [&] {
        std::vector<std::uint32_t> rows;
        for (const int y : {0, kEdit1.height / 2, kEdit1.height - 1}) {
          rows.push_back(desktop::ScreenColorAt(x, top + kEdit1.top + y));
        }
        return rows;
      },
      testing::Truly([](const std::vector<std::uint32_t>& rows) {
        return rows[0] != rows[1] && rows[2] == rows[0];
      })))
      << desktop::SaveScreenshot("launcher_address_box");
}

TEST_F(LauncherTest, AddressBoxIsHiddenForTableChannels) {
  Create(channels::kBuildChannelId);
  EXPECT_FALSE(form_->Edit1.Visible());
  EXPECT_FALSE(form_->Button1.Visible());
  const channels::ChannelRow* row =
      channels::FindChannel(channels::kBuildChannelId);
  ASSERT_TRUE(row);
  EXPECT_TRUE(Eventually([&] { return form_->WebBrowser1.LocationURL(); },
                         Eq(std::string(row->login))));
}

// The launcher's creation puts the desktop entry there, except for the
// channels that have none.
TEST_F(LauncherTest, CreationMakesTheDesktopEntryExceptForChannel40) {
  const std::filesystem::path desktop =
      g_get_user_special_dir(G_USER_DIRECTORY_DESKTOP);
  // Named after the program, this test.
  const std::string entry =
      std::filesystem::path(platform::ExecutablePath()).filename().string() +
      ".desktop";
  std::filesystem::create_directories(desktop);
  for (const std::int32_t channel : {40, 7}) {
    std::filesystem::remove_all(desktop);
    std::filesystem::create_directories(desktop);
    Create(channel);
    EXPECT_EQ(std::filesystem::exists(desktop / entry), channel != 40)
        << channel;
  }
}

// The artwork is the launcher's title bar: dragging it moves the window;
// dragging in the page or on a button does not.
TEST_F(LauncherTest, DraggingTheArtworkMovesTheWindow) {
  server_.Page("/login", "<body>log in</body>");
  Create(0);
  ASSERT_TRUE(Load(server_.Url("/login")));
  // Drags from (x, y) by ten steps of (dx, dy), each past the drag
  // threshold. A drag that moves the window, the window `from` where it was,
  // is the window manager's; the window follows the pointer from the second
  // step on, and each step must arrive before the next is made.
  const auto drag = [&](int x, int y, int dx, int dy,
                        std::optional<std::pair<int, int>> from) {
    PointAt(x, y);
    // Released whatever happens, so that no later test starts with the
    // button held.
    const std::unique_ptr<void, void (*)(void*)> release(
        this, [](void*) { Xdotool("mouseup 1"); });
    const auto follows = [&](int step) {
      const std::pair<int, int> expected{from->first + step * dx,
                                         from->second + step * dy};
      ASSERT_TRUE(Eventually([&] { return Origin(); }, Eq(expected)))
          << "step " << step;
    };
    desktop::DragPointer(GTK_WIDGET(form_->window()), dx, dy, from.has_value(),
                         from ? std::function<void(int)>(follows) : nullptr);
  };
  struct Case {
    const char* what;
    int x;
    int y;
  };
  for (const Case& c : {Case{"the page", 370 + 300, 195 + 200},
                        Case{"a link button", 448 + 65, 119 + 30}}) {
    const std::pair<int, int> before = Origin();
    drag(c.x, c.y, 10, 5, std::nullopt);
    // A drag of the banner right after moves the window from where it was by
    // its own steps only: had the first drag moved it, they would never line
    // up. Each step passes the drag threshold.
    drag(kBannerX, kBannerY, -12, 9, before);
    ASSERT_FALSE(HasFatalFailure()) << "after dragging " << c.what;
  }
}

// Over a patterned desktop, the launcher shows its artwork and the page, and
// the desktop shows through, and takes presses, wherever the artwork is
// transparent and in the strip to its right.
TEST_F(LauncherTest, TransparentPartsShowAndPassOnTheDesktop) {
  GtkWidget* desktop = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_decorated(GTK_WINDOW(desktop), FALSE);
  // A desktop window stays below the others when pressed.
  gtk_window_set_type_hint(GTK_WINDOW(desktop), GDK_WINDOW_TYPE_HINT_DESKTOP);
  gtk_window_move(GTK_WINDOW(desktop), 0, 0);
  gtk_window_set_default_size(GTK_WINDOW(desktop), 1920, 1080);
  gtk_widget_set_app_paintable(desktop, TRUE);
  g_signal_connect(
      desktop, "draw", G_CALLBACK(+[](GtkWidget*, cairo_t* cr, gpointer) {
        for (int y = 0; y < 1080; y += 20) {
          for (int x = 0; x < 1920; x += 20) {
            const bool light = ((x + y) / 20) % 2 == 0;
            cairo_set_source_rgb(cr, light ? 0.2 : 0.3, light ? 0.5 : 0.6, 0.4);
            cairo_rectangle(cr, x, y, 20, 20);
            cairo_fill(cr);
          }
        }
        return FALSE;
      }),
      nullptr);
  int presses = 0;
  gtk_widget_add_events(desktop, GDK_BUTTON_PRESS_MASK);
  g_signal_connect(desktop, "button-press-event",
                   G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer count) {
                     ++*static_cast<int*>(count);
                     return TRUE;
                   }),
                   &presses);
  gtk_widget_show(desktop);
  // Drawn once its squares alternate.
  ASSERT_TRUE(RunUntil([] {
    const std::uint32_t first = desktop::ScreenColorAt(5, 5);
    return first != desktop::ScreenColorAt(25, 5) &&
           first == desktop::ScreenColorAt(45, 5);
  }));
  const std::uint32_t light = desktop::ScreenColorAt(5, 5);
  const std::uint32_t dark = desktop::ScreenColorAt(25, 5);
  const auto pattern = [&](int x, int y) {
    return (x / 20 + y / 20) % 2 == 0 ? light : dark;
  };

  // The page covers itself in a colour of its own, so the screen tells when
  // it shows.
  server_.Page("/login",
               "<body>log in<div style='position:fixed;left:0;top:0;right:0;"
               "bottom:0;background:#3366cc'></div></body>");
  Create(0);
  ASSERT_TRUE(Load(server_.Url("/login")));
  const auto [left, top] = Origin();
  // The page area shows the page, not the desktop.
  EXPECT_TRUE(Eventually(
      [&] { return desktop::ScreenColorAt(left + 370 + 300, top + 195 + 200); },
      Eq(0x3366ccu)));
  desktop::SaveScreenshot("launcher_over_desktop");

  // Away from the launcher the desktop takes presses (the first press on a
  // window may go to the window manager's focus handling first).
  Xdotool("mousemove 5 5 click 1");
  ASSERT_TRUE(Eventually([&] { return presses; }, testing::Ge(1)));
  // The top-left corner of the artwork, the bare strip and the bottom rows
  // are transparent: the desktop shows there, and presses reach it.
  for (const auto& [x, y] : {std::pair{2, 2}, {1125, 300}, {600, 690}}) {
    EXPECT_TRUE(
        Eventually([&] { return desktop::ScreenColorAt(left + x, top + y); },
                   Eq(pattern(left + x, top + y))))
        << x << "," << y;
    const int before = presses;
    Xdotool("mousemove " + std::to_string(left + x) + " " +
            std::to_string(top + y) + " click 1");
    EXPECT_TRUE(Eventually([&] { return presses; }, Eq(before + 1)))
        << x << "," << y;
  }
  gtk_widget_destroy(desktop);
}

}  // namespace
}  // namespace launcher_test
