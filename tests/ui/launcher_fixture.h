#ifndef TESTS_UI_LAUNCHER_FIXTURE_H_
#define TESTS_UI_LAUNCHER_FIXTURE_H_

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "assets/assets.h"
#include "channels/channel_id.h"
#include "channels/channel_table.h"
#include "platform/application.h"
#include "platform/rect.h"
#include "tests/support/desktop/screen_capture.h"
#include "tests/support/desktop/x_input.h"
#include "tests/support/eventually.h"
#include "tests/support/main_loop.h"
#include "tests/support/page_probe.h"
#include "tests/support/page_server.h"
#include "tests/support/rect_printer.h"
#include "tests/support/screen_colours.h"

#include "launcher/EnterForm.h"

// The launcher window on the test's X screen, with log-in pages served from
// 127.0.0.1: what the page tests and the window tests share.
namespace launcher_test {

using desktop::Settle;
using desktop::Xdotool;
using test_support::AreaColours;
using test_support::Evaluate;
using test_support::Eventually;
using test_support::MeasureArea;
using test_support::PageServer;
using test_support::RunUntil;
using testing::Eq;

inline constexpr char kPageBackground[] = "rgb(14, 9, 5)";
inline constexpr std::uint32_t kPageColour = 0x0e0905;
inline constexpr platform::Rect kPanel1 = {370, 195, 675, 360};
inline constexpr platform::Rect kEdit1 = {120, 584, 366, 21};
inline constexpr platform::Rect kButton1 = {492, 582, 93, 25};
// A point of the artwork's banner, which drags the window.
inline constexpr int kBannerX = 600;
inline constexpr int kBannerY = 60;

inline std::string LongPage(const std::string& doctype,
                            const std::string& title) {
  return doctype + "<html><head><title>" + title +
         "</title></head><body><div style='height:3000px;width:3000px'>"
         "log in</div></body></html>";
}

// An address on the loopback where nothing listens.
inline std::string RefusedAddress() {
  const auto closed = std::make_unique<PageServer>();
  return closed->Url("/login");
}

class LauncherTest : public testing::Test {
 protected:
  // Creates the launcher as the entry does; `channel` stands in for the one
  // the constructor set.
  void Create(std::optional<std::int32_t> channel = std::nullopt) {
    form_ = std::make_unique<TForm1>();
    Form1 = form_.get();
    if (channel) {
      form_->StateForTesting().channel_id = *channel;
    }
    form_->DoCreate();
    form_->Show();
    // Input before the first frame is drawn may miss its target: wait for
    // the artwork on screen.
    platform::GObjectPtr<GdkPixbuf> artwork =
        assets::LoadPicture(assets::kLauncherBackground);
    const std::uint32_t banner =
        test_support::PixelAt(artwork.get(), kBannerX, kBannerY);
    ASSERT_TRUE(Eventually(
        [&] {
          const auto [left, top] = Origin();
          return left == 0 ? std::nullopt
                           : std::optional(desktop::ScreenColorAt(
                                 left + kBannerX, top + kBannerY));
        },
        testing::Optional(banner)));
  }

  void TearDown() override {
    Xdotool("mousemove 1900 1060");
    platform::Application::Get().SetOnMessage(nullptr);
    form_.reset();
  }

  GtkWidget* View() const { return form_->WebBrowser1.widget(); }

  std::string Page(const std::string& script) const {
    return Evaluate(View(), script);
  }

  testing::AssertionResult WaitForPage(const std::string& script,
                                       const std::string& value) {
    return test_support::WaitForPageValue(View(), script, value);
  }

  testing::AssertionResult WaitForIdle() {
    return Eventually([&] { return form_->WebBrowser1.Busy(); }, false);
  }

  // Waits until the launcher's browser shows `url` and loads nothing more.
  testing::AssertionResult WaitForLocation(const std::string& url) {
    return Eventually(
        [&] {
          return std::pair(form_->WebBrowser1.LocationURL(),
                           form_->WebBrowser1.Busy());
        },
        Eq(std::pair(url, false)));
  }

  bool Load(const std::string& url) {
    form_->WebBrowser1.Navigate(url);
    return WaitForLocation(url);
  }

  std::pair<int, int> Origin() const {
    GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(form_->window()));
    int x = 0;
    int y = 0;
    if (window && gdk_window_is_viewable(window)) {
      gdk_window_get_origin(window, &x, &y);
    }
    return {x, y};
  }

  // Moves the pointer to a point of the launcher, in its coordinates.
  void PointAt(int x, int y) {
    const auto [left, top] = Origin();
    Xdotool("mousemove " + std::to_string(left + x) + " " +
            std::to_string(top + y));
  }

  // What the page area of the launcher shows on screen.
  AreaColours PageArea() const {
    const auto [left, top] = Origin();
    platform::GObjectPtr<GdkPixbuf> area = desktop::ScreenArea(
        left + kPanel1.left, top + kPanel1.top, kPanel1.width, kPanel1.height);
    return area ? MeasureArea(area.get(), kPageColour) : AreaColours{};
  }

  testing::AssertionResult ShowsPlaceholder() {
    return Eventually([&] { return PageArea(); },
                      testing::Truly(test_support::ShowsLoadingPlaceholder));
  }

  // The page's element `selector` on screen, measured against the colour
  // beside it at the top left of the element `around`.
  AreaColours TextOnScreen(const std::string& selector,
                           const std::string& around) const {
    int box[4] = {};
    int beside[4] = {};
    for (const auto& [element, rect] :
         {std::pair{selector, box}, std::pair{around, beside}}) {
      std::istringstream in(
          Page("(r => [r.left, r.top, r.width, r.height].map(Math.round)"
               ".join(' '))(document.querySelector('" +
               element + "').getBoundingClientRect())"));
      in >> rect[0] >> rect[1] >> rect[2] >> rect[3];
    }
    const auto [left, top] = desktop::ScreenOrigin(View());
    const std::uint32_t background =
        desktop::ScreenColorAt(left + beside[0] + 3, top + beside[1] + 3);
    platform::GObjectPtr<GdkPixbuf> area =
        desktop::ScreenArea(left + box[0], top + box[1], box[2], box[3]);
    return area ? MeasureArea(area.get(), background) : AreaColours{};
  }

  // Checks that the stand-in page shown has the launcher's background, as
  // every completed page gets, and that its heading and message still read
  // well on it: text that stands out from the colour around it at least as
  // the readability guidelines ask of body text (4.5:1).
  void ExpectLegibleStandInPage(const std::string& what) {
    EXPECT_TRUE(WaitForPage("getComputedStyle(document.body).backgroundColor",
                            kPageBackground))
        << what;
    for (const char* text : {"main h1", "main p"}) {
      EXPECT_TRUE(Eventually(
          [&] { return TextOnScreen(text, "main"); },
          testing::Field(&AreaColours::strongest_contrast, testing::Ge(4.5))))
          << what << ": " << text;
    }
    desktop::SaveScreenshot("launcher_" + what);
  }

  PageServer server_;
  std::unique_ptr<TForm1> form_;
};

}  // namespace launcher_test

#endif  // TESTS_UI_LAUNCHER_FIXTURE_H_
