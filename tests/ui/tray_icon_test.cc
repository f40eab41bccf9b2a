// The tray icon in the two kinds of system tray, each on a display of the
// test's own: an XEmbed tray (trayer) seen on screen and clicked through the
// X server, and a StatusNotifier host played by a fake watcher on the bus.
#include "platform/tray/tray_icon.h"

#include <gtest/gtest.h>

#include <libdbusmenu-glib/dbusmenu-glib.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "assets/assets.h"
#include "platform/gobject_ptr.h"
#include "platform/popup_menu.h"
#include "platform/sharp_picture.h"
#include "platform/tray/xembed_tray_icon.h"
#include "tests/support/desktop/screen_capture.h"
#include "tests/support/desktop/x_input.h"
#include "tests/support/main_loop.h"
#include "tests/support/private_display.h"
#include "tests/support/status_notifier_watcher.h"

namespace {

using test_support::RunUntil;

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
// The tray sits in the bottom right corner, 24 pixels high.
constexpr int kTrayTop = kScreenHeight - 40;

using Point = desktop::ScreenPoint;

class TrayIconTest : public testing::Test {
 protected:
  TrayIconTest()
      : picture_(assets::LoadPicture(assets::kGameTrayIcon)),
        icon_(menu_, picture_.get()) {
    icon_.OnClick = [this] { ++clicks_; };
    icon_.OnHostLost = [this] { ++losses_; };
    exit_.OnClick = [this] { chosen_.push_back("exit"); };
    open_.OnClick = [this] { chosen_.push_back("open"); };
  }

  ~TrayIconTest() override {
    menu_.Close();
    RunUntil([this] { return !menu_.IsOpen(); });
  }

  // Where the tray shows the icon's picture, pixel for pixel: the centre of
  // the picture on screen.
  std::optional<Point> PictureOnScreen() const {
    return desktop::FindPictureOnScreen(
        picture_.get(), {0, kTrayTop, kScreenWidth, kScreenHeight - kTrayTop});
  }

  // Shows the icon and waits until the tray shows its picture.
  Point ShowInTray() {
    icon_.SetVisible(true);
    std::optional<Point> at;
    EXPECT_TRUE(RunUntil([&] {
      at = PictureOnScreen();
      return at.has_value();
    }));
    desktop::SaveScreenshot("tray_icon");
    return at.value_or(Point{-1, -1});
  }

  // Docks a second icon, of one plain colour, straight in the XEmbed tray and
  // waits until it shows. The tray docks icons in the order they ask, so
  // once the marker shows, an icon asked for before it would show too.
  void ShowMarkerInTray() {
    marker_picture_ = platform::GObjectPtr<GdkPixbuf>(gdk_pixbuf_new(
        GDK_COLORSPACE_RGB, FALSE, 8, gdk_pixbuf_get_width(picture_.get()),
        gdk_pixbuf_get_height(picture_.get())));
    gdk_pixbuf_fill(marker_picture_.get(), 0x12ab34ff);
    marker_.emplace(
        menu_, marker_picture_.get(), [] {}, [] {});
    marker_->Show();
    EXPECT_TRUE(RunUntil([this] {
      return desktop::FindPictureOnScreen(
                 marker_picture_.get(),
                 {0, kTrayTop, kScreenWidth, kScreenHeight - kTrayTop})
          .has_value();
    })) << desktop::SaveScreenshot("tray_marker");
  }

  // The captions of the menu's items on screen, top to bottom.
  std::vector<std::string> CaptionsShown() const {
    std::vector<std::string> captions;
    for (platform::MenuItem* item : menu_.Items()) {
      if (gtk_widget_get_mapped(item->widget())) {
        captions.push_back(item->Caption());
      }
    }
    return captions;
  }

  void ChooseOnScreen(platform::MenuItem& item) {
    GdkWindow* window = gtk_widget_get_window(item.widget());
    int x = 0;
    int y = 0;
    gdk_window_get_origin(window, &x, &y);
    GtkAllocation allocation;
    gtk_widget_get_allocation(item.widget(), &allocation);
    desktop::Xdotool(
        "mousemove " + std::to_string(x + allocation.x + 10) + " " +
        std::to_string(y + allocation.y + allocation.height / 2) + " click 1");
  }

  test_support::PrivateDisplay display_;
  platform::GObjectPtr<GdkPixbuf> picture_;
  platform::PopupMenu menu_;
  platform::MenuItem exit_{menu_, "退出"};
  platform::MenuItem open_{menu_, "打开"};
  platform::TrayIcon icon_;
  platform::GObjectPtr<GdkPixbuf> marker_picture_;
  std::optional<platform::XEmbedTrayIcon> marker_;
  int clicks_ = 0;
  int losses_ = 0;
  std::vector<std::string> chosen_;
};

TEST_F(TrayIconTest, HiddenAtFirst) {
  display_.StartTray();
  ASSERT_TRUE(RunUntil([this] { return icon_.HostAvailable(); }));
  EXPECT_FALSE(icon_.Visible());
  ShowMarkerInTray();
  EXPECT_EQ(PictureOnScreen(), std::nullopt);
}

TEST_F(TrayIconTest, ShowsItsPictureInTheTrayUntilHidden) {
  display_.StartTray();
  ShowInTray();
  EXPECT_TRUE(icon_.Visible());
  icon_.SetVisible(false);
  EXPECT_TRUE(RunUntil([this] { return !PictureOnScreen(); }));
}

TEST_F(TrayIconTest, LeftClickRunsOnClick) {
  display_.StartTray();
  const Point at = ShowInTray();
  desktop::Xdotool("mousemove " + std::to_string(at.x) + " " +
                   std::to_string(at.y) + " click 1");
  EXPECT_TRUE(RunUntil([this] { return clicks_ == 1; }));
  EXPECT_FALSE(menu_.IsOpen());
  EXPECT_TRUE(chosen_.empty());
}

TEST_F(TrayIconTest, RightClickOpensTheMenuAsItIsNow) {
  display_.StartTray();
  const Point at = ShowInTray();
  exit_.SetCaption("離開");
  const std::string click = "mousemove " + std::to_string(at.x) + " " +
                            std::to_string(at.y) + " click 3";
  desktop::Xdotool(click);
  ASSERT_TRUE(RunUntil([this] { return menu_.IsOpen(); }));
  EXPECT_EQ(CaptionsShown(), (std::vector<std::string>{"離開", "打开"}));
  ChooseOnScreen(open_);
  EXPECT_TRUE(RunUntil([this] { return !menu_.IsOpen(); }));
  EXPECT_EQ(chosen_, std::vector<std::string>{"open"});

  exit_.SetVisible(false);
  desktop::Xdotool(click);
  ASSERT_TRUE(RunUntil([this] { return menu_.IsOpen(); }));
  EXPECT_EQ(CaptionsShown(), std::vector<std::string>{"打开"});
  EXPECT_EQ(clicks_, 0);
}

TEST_F(TrayIconTest, NoTrayNoHostUntilOneStarts) {
  EXPECT_FALSE(icon_.HostAvailable());
  icon_.SetVisible(true);
  EXPECT_FALSE(icon_.HostAvailable());
  // A tray that starts later shows the icon that was asked for.
  display_.StartTray();
  EXPECT_TRUE(RunUntil([this] { return PictureOnScreen().has_value(); }));
  EXPECT_TRUE(icon_.HostAvailable());
  EXPECT_EQ(losses_, 0);
}

TEST_F(TrayIconTest, TrayEndingUnderAShownIconIsReported) {
  display_.StartTray();
  ShowInTray();
  display_.StopTray();
  EXPECT_TRUE(RunUntil([this] { return losses_ == 1; }));
  EXPECT_FALSE(icon_.HostAvailable());
  // Only a shown icon is lost with its tray.
  icon_.SetVisible(false);
  display_.StartTray();
  ASSERT_TRUE(RunUntil([this] { return icon_.HostAvailable(); }));
  display_.StopTray();
  EXPECT_TRUE(RunUntil([this] { return !icon_.HostAvailable(); }));
  EXPECT_EQ(losses_, 1);
}

// The StatusNotifier path, with no XEmbed tray on the display unless a test
// starts one.
class StatusNotifierTrayTest : public TrayIconTest {
 protected:
  // Waits until the watcher knows of exactly one item, and returns its name.
  std::string RegisteredItem() {
    EXPECT_TRUE(RunUntil([this] { return watcher_->Items().size() == 1; }));
    return watcher_->Items().empty() ? "" : watcher_->Items()[0];
  }

  std::string ShowOnHost() {
    EXPECT_TRUE(RunUntil([this] { return icon_.HostAvailable(); }));
    icon_.SetVisible(true);
    return RegisteredItem();
  }

  std::optional<test_support::StatusNotifierWatcher> watcher_{std::in_place};
};

TEST_F(StatusNotifierTrayTest, RegistersWithThePictureAndNoHint) {
  const std::string item = ShowOnHost();
  ASSERT_FALSE(item.empty());

  g_autoptr(GVariant) pixmaps = watcher_->ItemProperty(item, "IconPixmap");
  ASSERT_TRUE(pixmaps);
  // The picture and its rendition at twice the density, for the host to
  // pick the one its panel's scale wants.
  GdkPixbuf* renditions[] = {picture_.get(),
                             platform::TwoTimesOf(picture_.get())};
  ASSERT_TRUE(renditions[1]);
  ASSERT_EQ(g_variant_n_children(pixmaps), std::size(renditions));
  for (size_t index = 0; index < std::size(renditions); ++index) {
    GdkPixbuf* picture = renditions[index];
    const int side = gdk_pixbuf_get_width(picture);
    int width = 0;
    int height = 0;
    g_autoptr(GVariant) bytes = nullptr;
    g_variant_get_child(pixmaps, index, "(ii@ay)", &width, &height, &bytes);
    EXPECT_EQ(width, side);
    EXPECT_EQ(height, side);
    gsize size = 0;
    const auto* argb =
        static_cast<const guchar*>(g_variant_get_fixed_array(bytes, &size, 1));
    ASSERT_EQ(size, static_cast<gsize>(side * side * 4));
    // Opaque pixels of the artwork, alpha first, in network byte order.
    const guchar* rgb = gdk_pixbuf_read_pixels(picture);
    const int stride = gdk_pixbuf_get_rowstride(picture);
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) {
        const guchar* a = argb + (y * side + x) * 4;
        const guchar* p = rgb + y * stride + x * 3;
        ASSERT_EQ(std::vector<int>(a, a + 4),
                  (std::vector<int>{255, p[0], p[1], p[2]}))
            << side << "px at " << x << "," << y;
      }
    }
  }
  g_autoptr(GVariant) tooltip = watcher_->ItemProperty(item, "ToolTip");
  g_autoptr(GVariant) title = watcher_->ItemProperty(item, "Title");
  g_autoptr(GVariant) is_menu = watcher_->ItemProperty(item, "ItemIsMenu");
  ASSERT_TRUE(tooltip && title && is_menu);
  g_autofree char* tooltip_text = g_variant_print(tooltip, FALSE);
  EXPECT_STREQ(tooltip_text, "('', [], '', '')");
  EXPECT_STREQ(g_variant_get_string(title, nullptr), "");
  EXPECT_FALSE(g_variant_get_boolean(is_menu));

  icon_.SetVisible(false);
  EXPECT_TRUE(RunUntil([this] { return watcher_->Items().empty(); }));
}

// A named instance's icon says which it is, where the host shows titles.
TEST_F(StatusNotifierTrayTest, TitleGoesToTheHost) {
  icon_.SetTitle("Zerikath \u2014 2");
  const std::string item = ShowOnHost();
  ASSERT_FALSE(item.empty());
  g_autoptr(GVariant) title = watcher_->ItemProperty(item, "Title");
  ASSERT_TRUE(title);
  EXPECT_STREQ(g_variant_get_string(title, nullptr), "Zerikath \u2014 2");
}

TEST_F(StatusNotifierTrayTest, ActivateIsALeftClick) {
  const std::string item = ShowOnHost();
  EXPECT_TRUE(
      watcher_->CallItem(item, "Activate", g_variant_new("(ii)", 600, 470)));
  EXPECT_TRUE(RunUntil([this] { return clicks_ == 1; }));
  EXPECT_TRUE(chosen_.empty());
}

TEST_F(StatusNotifierTrayTest, ContextMenuOpensTheMenuThere) {
  const std::string item = ShowOnHost();
  open_.SetCaption("打開");
  EXPECT_TRUE(
      watcher_->CallItem(item, "ContextMenu", g_variant_new("(ii)", 200, 150)));
  ASSERT_TRUE(RunUntil([this] { return menu_.IsOpen(); }));
  int x = 0;
  int y = 0;
  EXPECT_TRUE(RunUntil([&] {
    GtkWidget* toplevel = gtk_widget_get_toplevel(GTK_WIDGET(menu_.menu()));
    GdkWindow* window = gtk_widget_get_window(toplevel);
    if (window) {
      gdk_window_get_origin(window, &x, &y);
    }
    return Point{x, y} == Point{200, 150};
  })) << x
      << "," << y;
  EXPECT_EQ(CaptionsShown(), (std::vector<std::string>{"退出", "打開"}));
  ChooseOnScreen(exit_);
  EXPECT_TRUE(RunUntil([this] { return !chosen_.empty(); }));
  EXPECT_EQ(chosen_, std::vector<std::string>{"exit"});
}

// What a panel reads of the exported menu, and what choosing there does.
TEST_F(StatusNotifierTrayTest, ExportedMenuFollowsTheCaptions) {
  const std::string item = ShowOnHost();
  g_autoptr(GVariant) path = watcher_->ItemProperty(item, "Menu");
  ASSERT_TRUE(path);
  platform::GObjectPtr<DbusmenuClient> client(
      dbusmenu_client_new(item.c_str(), g_variant_get_string(path, nullptr)));
  struct Shown {
    std::string label;
    bool visible;
    bool operator==(const Shown&) const = default;
  };
  const auto read = [&] {
    std::vector<Shown> shown;
    DbusmenuMenuitem* root = dbusmenu_client_get_root(client.get());
    for (GList* child = root ? dbusmenu_menuitem_get_children(root) : nullptr;
         child; child = child->next) {
      auto* entry = static_cast<DbusmenuMenuitem*>(child->data);
      const char* label =
          dbusmenu_menuitem_property_get(entry, DBUSMENU_MENUITEM_PROP_LABEL);
      shown.push_back({label ? label : "",
                       static_cast<bool>(dbusmenu_menuitem_property_get_bool(
                           entry, DBUSMENU_MENUITEM_PROP_VISIBLE))});
    }
    return shown;
  };
  EXPECT_TRUE(RunUntil([&] {
    return read() == std::vector<Shown>{{"退出", true}, {"打开", true}};
  }));

  // A channel's own captions, after the icon is on the panel.
  exit_.SetCaption("離開_遊戲");
  open_.SetVisible(false);
  EXPECT_TRUE(RunUntil([&] {
    return read() == std::vector<Shown>{{"離開__遊戲", true}, {"打开", false}};
  }));

  DbusmenuMenuitem* root = dbusmenu_client_get_root(client.get());
  ASSERT_TRUE(root);
  auto* first = static_cast<DbusmenuMenuitem*>(
      dbusmenu_menuitem_get_children(root)->data);
  dbusmenu_menuitem_handle_event(first, DBUSMENU_MENUITEM_EVENT_ACTIVATED,
                                 g_variant_new_int32(0), 0);
  EXPECT_TRUE(RunUntil([this] { return !chosen_.empty(); }));
  EXPECT_EQ(chosen_, std::vector<std::string>{"exit"});
}

TEST_F(StatusNotifierTrayTest, HostLeavingUnderAShownIconIsReported) {
  ShowOnHost();
  watcher_->SetHostRegistered(false);
  EXPECT_TRUE(RunUntil([this] { return losses_ == 1; }));
  EXPECT_FALSE(icon_.HostAvailable());
  // Still visible: it comes back when a host does.
  EXPECT_TRUE(RunUntil([this] { return watcher_->Items().empty(); }));
  watcher_->SetHostRegistered(true);
  EXPECT_FALSE(RegisteredItem().empty());
  watcher_->Vanish();
  EXPECT_TRUE(RunUntil([this] { return losses_ == 2; }));
  EXPECT_FALSE(icon_.HostAvailable());
}

TEST_F(StatusNotifierTrayTest, PrefersTheHostAndFallsBackToTheXEmbedTray) {
  display_.StartTray();
  ShowOnHost();
  ShowMarkerInTray();
  EXPECT_EQ(PictureOnScreen(), std::nullopt);

  watcher_->Vanish();
  EXPECT_TRUE(RunUntil([this] { return PictureOnScreen().has_value(); }));
  EXPECT_EQ(losses_, 0);
  EXPECT_TRUE(icon_.HostAvailable());
}

TEST_F(StatusNotifierTrayTest, AWatcherWithoutAHostIsNoTray) {
  watcher_.reset();
  watcher_.emplace(false);
  display_.StartTray();
  icon_.SetVisible(true);
  EXPECT_TRUE(RunUntil([this] { return PictureOnScreen().has_value(); }));
  EXPECT_TRUE(watcher_->Items().empty());

  watcher_->SetHostRegistered(true);
  EXPECT_FALSE(RegisteredItem().empty());
  EXPECT_TRUE(RunUntil([this] { return !PictureOnScreen(); }));
}

}  // namespace
