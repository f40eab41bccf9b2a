// The skin button in a real window under X, driven by real pointer input
// (xdotool goes through the X server, so grabs and crossings are the ones a
// player produces), checked by reading back what is on the screen.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "controls/MyImage.h"
#include "platform/form.h"
#include "platform/gobject_ptr.h"
#include "platform/panel.h"
#include "platform/sharp_picture.h"
#include "tests/support/desktop/x_input.h"
#include "tests/support/main_loop.h"

namespace {

using desktop::Settle;
using desktop::Xdotool;
using platform::GObjectPtr;
using test_support::RunUntil;

constexpr std::uint32_t kPanelColour = 0x404040;
constexpr std::uint32_t kNormal = 0xc81e1e;
constexpr std::uint32_t kOver = 0x1ec81e;
constexpr std::uint32_t kDown = 0x1e64c8;
constexpr std::uint32_t kNewOver = 0xc8c81e;
constexpr std::uint32_t kNewNormal = 0x1ec8c8;
constexpr std::uint32_t kNewDown = 0xc81ec8;

GObjectPtr<GdkPixbuf> Solid(std::uint32_t rgb, int width, int height) {
  GObjectPtr<GdkPixbuf> picture(
      gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, width, height));
  gdk_pixbuf_fill(picture.get(), (rgb << 8) | 0xff);
  return picture;
}

std::string Hex(std::uint32_t rgb) {
  char text[8];
  g_snprintf(text, sizeof text, "%06x", rgb);
  return text;
}

class Clicks {
 public:
  void Count(TGraphicControl1* sender) {
    ++count;
    last_sender = sender;
  }
  int count = 0;
  TGraphicControl1* last_sender = nullptr;
};

class SkinButtonTest : public testing::Test {
 protected:
  // The button fills a panel of its own size, as in the windows, and the
  // panel sits well inside a form, so that the column right of the button
  // and the row below it are still the form's.
  static constexpr int kLeft = 40;
  static constexpr int kTop = 30;
  static constexpr int kWidth = 130;
  static constexpr int kHeight = 60;

  void SetUp() override {
    form_ = std::make_unique<platform::Form>();
    form_->SetBounds(100, 100, 300, 200);
    panel_ = std::make_unique<platform::Panel>(*form_);
    panel_->SetBounds(kLeft, kTop, kWidth, kHeight);
    panel_->SetColor(kPanelColour);
    button_ = std::make_unique<TGraphicControl1>(*panel_);
    button_->SetBounds(0, 0, kWidth, kHeight);
    button_->SetSkinNormal(Solid(kNormal, kWidth, kHeight).get());
    button_->SetSkinOver(Solid(kOver, kWidth, kHeight).get());
    button_->SetSkinDown(Solid(kDown, kWidth, kHeight).get());
    button_->SetOnClick(
        TGraphicControl1::ClickHandler::Bind<&Clicks::Count>(&clicks_));
    // Start with the pointer away from where the window will be.
    Xdotool("mousemove 900 900");
    form_->Show();
    ASSERT_TRUE(RunUntil([this] { return Shown() == kNormal; }))
        << "shows " << Hex(Shown());
  }

  void TearDown() override {
    Xdotool("mousemove 900 900");
    button_.reset();
    panel_.reset();
    form_.reset();
  }

  GdkWindow* FormWindow() const {
    return gtk_widget_get_window(GTK_WIDGET(form_->window()));
  }

  // The colour on screen at a point of the button, in its coordinates.
  std::uint32_t ScreenAt(int x, int y) const {
    GdkWindow* window = FormWindow();
    if (!window || !gdk_window_is_viewable(window)) {
      return 0xffffffff;
    }
    GObjectPtr<GdkPixbuf> pixel(
        gdk_pixbuf_get_from_window(window, kLeft + x, kTop + y, 1, 1));
    if (!pixel) {
      return 0xffffffff;
    }
    const guchar* p = gdk_pixbuf_read_pixels(pixel.get());
    return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
  }

  std::uint32_t Shown() const { return ScreenAt(kWidth / 2, kHeight / 2); }

  ::testing::AssertionResult Shows(std::uint32_t rgb) const {
    if (RunUntil([&] { return Shown() == rgb; }, 5000)) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "expected " << Hex(rgb) << ", screen shows " << Hex(Shown());
  }

  // Moves the pointer to a point in the button's coordinates.
  void MoveTo(int x, int y) {
    int origin_x = 0;
    int origin_y = 0;
    gdk_window_get_origin(FormWindow(), &origin_x, &origin_y);
    Xdotool("mousemove " + std::to_string(origin_x + kLeft + x) + " " +
            std::to_string(origin_y + kTop + y));
  }

  std::unique_ptr<platform::Form> form_;
  std::unique_ptr<platform::Panel> panel_;
  std::unique_ptr<TGraphicControl1> button_;
  Clicks clicks_;
};

// A left press on the button, then a release somewhere: where it is released
// decides the click, and the over picture shows after every release.
struct ReleaseCase {
  const char* name;
  // Where the pointer goes while the button is held, in the button's
  // coordinates, and what shows there.
  int x;
  int y;
  std::optional<std::uint32_t> shows_while_held;
  bool clicks;
};

void PrintTo(const ReleaseCase& c, std::ostream* os) {
  *os << c.name;
}

class SkinButtonReleaseTest : public SkinButtonTest,
                              public testing::WithParamInterface<ReleaseCase> {
};

TEST_P(SkinButtonReleaseTest, PressThenReleaseAt) {
  const ReleaseCase& c = GetParam();
  MoveTo(60, 30);
  EXPECT_TRUE(Shows(kOver));
  Xdotool("mousedown 1");
  EXPECT_TRUE(Shows(kDown));
  EXPECT_EQ(clicks_.count, 0);
  MoveTo(c.x, c.y);
  if (c.shows_while_held) {
    EXPECT_TRUE(Shows(*c.shows_while_held));
  }
  Xdotool("mouseup 1");
  // The end of the toolkit's grab reports one more crossing; the over
  // picture must survive it although the pointer may be outside.
  EXPECT_TRUE(Shows(kOver));
  Settle();
  EXPECT_EQ(Shown(), kOver);
  EXPECT_EQ(clicks_.count, c.clicks ? 1 : 0);
  if (c.clicks) {
    EXPECT_EQ(clicks_.last_sender, button_.get());
  }
  // Crossing the button afterwards changes its picture and clicks nothing.
  MoveTo(60, 30);
  MoveTo(200, 150);
  EXPECT_TRUE(Shows(kNormal));
  Settle();
  EXPECT_EQ(clicks_.count, c.clicks ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Releases,
    SkinButtonReleaseTest,
    testing::Values(
        ReleaseCase{"OnTheButton", 60, 30, kDown, true},
        ReleaseCase{"OffTheButton", 200, 150, kNormal, false},
        // The column right of the button and the row below it still count
        // as the button; the column left of it does not.
        ReleaseCase{"OnTheColumnRightOfTheButton", 130, 60, std::nullopt, true},
        ReleaseCase{"LeftOfTheButton", -1, 30, std::nullopt, false}),
    [](const testing::TestParamInfo<ReleaseCase>& info) {
      return std::string(info.param.name);
    });

TEST_F(SkinButtonTest, RightButtonDrawsOverOnReleaseAndNeverClicks) {
  MoveTo(60, 30);
  EXPECT_TRUE(Shows(kOver));
  // Something else on screen, so that the release visibly draws over.
  button_->Invalidate();
  EXPECT_TRUE(Shows(kNormal));
  Xdotool("mousedown 3");
  Settle();
  EXPECT_EQ(Shown(), kNormal);
  Xdotool("mouseup 3");
  EXPECT_TRUE(Shows(kOver));
  Settle();
  EXPECT_EQ(clicks_.count, 0);
}

TEST_F(SkinButtonTest, WithoutHandlerPicturesChangeAndNothingElse) {
  button_->SetOnClick(TGraphicControl1::ClickHandler());
  MoveTo(60, 30);
  Xdotool("click 1");
  EXPECT_TRUE(Shows(kOver));
  Settle();
  EXPECT_EQ(clicks_.count, 0);
}

// A handler equal to the current one (same function, same object) is kept;
// any other replaces it.
TEST_F(SkinButtonTest, SettingAHandlerReplacesOnlyADifferentOne) {
  Clicks others;
  struct Case {
    const char* what;
    TGraphicControl1::ClickHandler handler;
    Clicks* counted;
  };
  const Case cases[] = {
      {"equal", TGraphicControl1::ClickHandler::Bind<&Clicks::Count>(&clicks_),
       &clicks_},
      {"other object",
       TGraphicControl1::ClickHandler::Bind<&Clicks::Count>(&others), &others},
  };
  MoveTo(60, 30);
  for (const Case& c : cases) {
    const int before = clicks_.count + others.count;
    button_->SetOnClick(c.handler);
    EXPECT_EQ(button_->OnClick(), c.handler) << c.what;
    const int counted_before = c.counted->count;
    Xdotool("click 1");
    EXPECT_TRUE(RunUntil([&] {
      return c.counted->count == counted_before + 1;
    })) << c.what;
    Settle();
    // One click, counted once, by the handler set last.
    EXPECT_EQ(clicks_.count + others.count, before + 1) << c.what;
  }
}

TEST_F(SkinButtonTest, NullSkinsKeepThePreviousPictures) {
  GdkPixbuf* normal = button_->SkinNormal();
  button_->SetSkinNormal(nullptr);
  button_->SetSkinOver(nullptr);
  button_->SetSkinDown(nullptr);
  EXPECT_EQ(button_->SkinNormal(), normal);
  MoveTo(60, 30);
  EXPECT_TRUE(Shows(kOver));
  Xdotool("mousedown 1");
  EXPECT_TRUE(Shows(kDown));
  Xdotool("mouseup 1");
  MoveTo(200, 150);
  EXPECT_TRUE(Shows(kNormal));
}

TEST_F(SkinButtonTest, SkinsAreCopies) {
  GObjectPtr<GdkPixbuf> source = Solid(kNewOver, kWidth, kHeight);
  button_->SetSkinOver(source.get());
  gdk_pixbuf_fill(source.get(), 0x000000ff);
  MoveTo(60, 30);
  EXPECT_TRUE(Shows(kNewOver));
}

// A screen of scale 1 never needs the rendition at twice the density, so
// it is never made: most players' screens would carry it for nothing.
TEST_F(SkinButtonTest, RenditionIsLeftUnmadeAtScaleOne) {
  ASSERT_EQ(gtk_widget_get_scale_factor(GTK_WIDGET(form_->window())), 1);
  int made = 0;
  GObjectPtr<GdkPixbuf> source = Solid(kNewNormal, kWidth, kHeight);
  platform::AttachTwoTimes(source.get(), [&made] {
    ++made;
    return Solid(kNewNormal, 2 * kWidth, 2 * kHeight);
  });
  button_->SetSkinNormal(source.get());
  EXPECT_TRUE(Shows(kNewNormal));
  EXPECT_EQ(made, 0);
}

TEST_F(SkinButtonTest, ReplacingTheShownOverPictureLeavesTheScreen) {
  MoveTo(60, 30);
  EXPECT_TRUE(Shows(kOver));
  button_->SetSkinOver(Solid(kNewOver, kWidth, kHeight).get());
  button_->SetSkinDown(Solid(kNewDown, kWidth, kHeight).get());
  // Redraws of the toolkit's own (here the whole window) repeat the picture
  // drawn last instead of snapping back to the normal one.
  gtk_widget_queue_draw(GTK_WIDGET(form_->window()));
  Settle();
  EXPECT_EQ(Shown(), kOver);
  // The new pictures show from the next notification on.
  Xdotool("mousedown 1");
  EXPECT_TRUE(Shows(kNewDown));
  Xdotool("mouseup 1");
  EXPECT_TRUE(Shows(kNewOver));
}

TEST_F(SkinButtonTest, ReplacingTheNormalPictureRepaints) {
  MoveTo(60, 30);
  EXPECT_TRUE(Shows(kOver));
  // A repaint while the pointer rests on the button shows the normal
  // picture until the next notification.
  button_->SetSkinNormal(Solid(kNewNormal, kWidth, kHeight).get());
  EXPECT_TRUE(Shows(kNewNormal));
  Settle();
  EXPECT_EQ(Shown(), kNewNormal);
  MoveTo(61, 31);
  Settle();
  EXPECT_EQ(Shown(), kNewNormal);
  Xdotool("mousedown 1");
  EXPECT_TRUE(Shows(kDown));
  Xdotool("mouseup 1");
  EXPECT_TRUE(Shows(kOver));
}

TEST_F(SkinButtonTest, WindowSystemExposeShowsTheNormalPicture) {
  // Leave the over picture on screen with the pointer elsewhere, so that no
  // crossing interferes.
  MoveTo(60, 30);
  Xdotool("mousedown 1");
  EXPECT_TRUE(Shows(kDown));
  MoveTo(200, 150);
  Xdotool("mouseup 1");
  EXPECT_TRUE(Shows(kOver));
  Settle();
  // libX11 is already loaded by GDK; the test binary does not link it.
  using ClearArea =
      int (*)(Display*, Window, int, int, unsigned, unsigned, Bool);
  auto clear_area =
      reinterpret_cast<ClearArea>(dlsym(RTLD_DEFAULT, "XClearArea"));
  ASSERT_NE(clear_area, nullptr);
  GdkWindow* window = FormWindow();
  clear_area(GDK_WINDOW_XDISPLAY(window), GDK_WINDOW_XID(window), kLeft + 10,
             kTop + 10, 20, 20, True);
  EXPECT_TRUE(Shows(kNormal));
}

TEST_F(SkinButtonTest, EmptyNormalPictureClicksOnlyAtTheTopLeftPixel) {
  button_.reset();
  panel_.reset();
  form_.reset();
  form_ = std::make_unique<platform::Form>();
  form_->SetBounds(100, 100, 300, 200);
  panel_ = std::make_unique<platform::Panel>(*form_);
  panel_->SetBounds(kLeft, kTop, kWidth, kHeight);
  panel_->SetColor(kPanelColour);
  button_ = std::make_unique<TGraphicControl1>(*panel_);
  button_->SetBounds(0, 0, kWidth, kHeight);
  button_->SetOnClick(
      TGraphicControl1::ClickHandler::Bind<&Clicks::Count>(&clicks_));
  form_->Show();
  // Nothing drawn: the panel shows through.
  EXPECT_TRUE(Shows(kPanelColour));
  MoveTo(1, 0);
  Xdotool("click 1");
  Settle();
  EXPECT_EQ(clicks_.count, 0);
  MoveTo(0, 0);
  Xdotool("click 1");
  EXPECT_TRUE(RunUntil([this] { return clicks_.count == 1; }));
}

TEST_F(SkinButtonTest, DrawsOnlyItsPictureInsideItsBounds) {
  // A button smaller than its panel, with a picture larger than the button
  // on one side and smaller on the other.
  panel_->SetBounds(kLeft, kTop, kWidth, kHeight);
  button_->SetBounds(0, 0, 100, 40);
  button_->SetSkinNormal(Solid(kNewNormal, 120, 30).get());
  EXPECT_TRUE(RunUntil([this] { return ScreenAt(10, 10) == kNewNormal; }));
  // Beyond the button's right edge: the panel, although the picture is wider.
  EXPECT_EQ(ScreenAt(110, 10), kPanelColour);
  // Below the picture but inside the button: nothing painted by the button.
  EXPECT_EQ(ScreenAt(10, 35), kPanelColour);
}

}  // namespace
