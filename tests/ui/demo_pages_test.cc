// The demo portal's pages in the real engine: the log-in form hands the
// player over as the launcher sees it, the game page greets and plays, the
// link pages open by the demo channel's pop-up script, and everything fits
// the launcher's page area.
#include <gtest/gtest.h>
#include <sys/types.h>

#include <optional>
#include <string>

#include "browser/web_browser.h"
#include "channels/channel_table.h"
#include "demo/demo_channel_table.h"
#include "demo/demo_portal.h"
#include "launcher/hand_off_address.h"
#include "platform/form.h"
#include "tests/support/desktop/screen_capture.h"
#include "tests/support/desktop/x_input.h"
#include "tests/support/eventually.h"
#include "tests/support/main_loop.h"
#include "tests/support/page_probe.h"
#include "tests/support/website_data.h"

namespace demo {
namespace {

using browser::BeforeNavigateArgs;
using desktop::ScreenColorAt;
using desktop::Xdotool;
using local_http::ServedRequest;
using test_support::Evaluate;
using test_support::PopupView;
using test_support::PopupWindows;
using test_support::RunUntil;

using launcher::kHandOffMarker;
// The launcher's page area and the colour it puts behind every page.
constexpr int kLauncherPageWidth = 675;
constexpr int kLauncherPageHeight = 360;
constexpr std::uint32_t kLauncherBackground = 0x0e0905;

// One browser in a window of its own, `width` x `height`.
class Host {
 public:
  Host(int width, int height) : browser_(form_) {
    form_.SetSize(width, height);
    browser_.SetBounds(0, 0, width, height);
    form_.Show();
    browser_.OnBeforeNavigate2 = [this](BeforeNavigateArgs& args) {
      if (args.url.find(kHandOffMarker) == std::string::npos) {
        return;
      }
      // What the launcher does: keep the request, stay where it is.
      handed_off_ = args;
      args.cancel = true;
    };
  }

  browser::WebBrowser& browser() { return browser_; }
  const std::optional<BeforeNavigateArgs>& handed_off() const {
    return handed_off_;
  }

  std::string Run(const std::string& script) {
    return Evaluate(browser_.widget(), script);
  }

  // The point of the page at the fractions (`across`, `down`) of the box of
  // the first element `selector` matches.
  std::pair<int, int> PointOf(const std::string& selector,
                              double across,
                              double down) {
    const std::string box =
        "document.querySelector('" + selector + "').getBoundingClientRect()";
    const auto at = [&](const std::string& start, const std::string& size,
                        double fraction) {
      return std::stoi(Run("Math.round(" + box + "." + start + " + " + box +
                           "." + size + " * " + std::to_string(fraction) +
                           ")"));
    };
    return {at("left", "width", across), at("top", "height", down)};
  }

  // The screen position of the point (x, y) of the page.
  std::pair<int, int> OnScreen(int x, int y) const {
    int left = 0;
    int top = 0;
    gdk_window_get_origin(gtk_widget_get_window(GTK_WIDGET(form_.window())),
                          &left, &top);
    int in_form_x = 0;
    int in_form_y = 0;
    gtk_widget_translate_coordinates(browser_.widget(),
                                     GTK_WIDGET(form_.window()), x, y,
                                     &in_form_x, &in_form_y);
    return {left + in_form_x, top + in_form_y};
  }

  std::uint32_t ColorAt(int x, int y) const {
    const auto [screen_x, screen_y] = OnScreen(x, y);
    return ScreenColorAt(screen_x, screen_y);
  }

 private:
  platform::Form form_;
  browser::WebBrowser browser_;
  std::optional<BeforeNavigateArgs> handed_off_;
};

bool IsEmberOrange(std::uint32_t rgb) {
  const int red = (rgb >> 16) & 0xff;
  const int green = (rgb >> 8) & 0xff;
  const int blue = rgb & 0xff;
  return red > 190 && green > 80 && green < 190 && blue < 90;
}

bool IsDark(std::uint32_t rgb) {
  return ((rgb >> 16) & 0xff) < 0x40 && ((rgb >> 8) & 0xff) < 0x40 &&
         (rgb & 0xff) < 0x40;
}

bool Near(std::uint32_t a, std::uint32_t b) {
  for (int shift : {16, 8, 0}) {
    if (std::abs(static_cast<int>((a >> shift) & 0xff) -
                 static_cast<int>((b >> shift) & 0xff)) > 6) {
      return false;
    }
  }
  return true;
}

class DemoPagesTest : public testing::Test {
 protected:
  // The cookies a log-in sets would make the next test's log-in page greet
  // a remembered player.
  ~DemoPagesTest() override { test_support::DeleteCookies(); }

  // Loads `path` of the portal and waits for the page's own load event.
  bool Load(Host& host, const std::string& path, const std::string& page) {
    const std::size_t before = portal_.LoadEvents(page).size();
    host.browser().Navigate(portal_.Url(path));
    return RunUntil([&] { return portal_.LoadEvents(page).size() > before; },
                    20000);
  }

  // No request the portal received carries `text` anywhere.
  bool NoRequestCarries(const std::string& text) const {
    for (const ServedRequest& request : portal_.requests()) {
      std::string all = request.Target() + request.body;
      for (const auto& [name, value] : request.headers) {
        all += name + ": " + value + "\n";
      }
      if (all.find(text) != std::string::npos) {
        return false;
      }
    }
    return true;
  }

  DemoPortal portal_{0};
};

// The form posts the player's name to the hand-off address, and the session
// cookie it sets reaches the game site with the body once the request is
// replayed there; a plain reload of the game greets by the cookie. The
// password goes nowhere.
TEST_F(DemoPagesTest, LogInHandsTheNameOverButNeverThePassword) {
  Host launcher(kLauncherPageWidth, kLauncherPageHeight);
  ASSERT_TRUE(Load(launcher, kLoginPath, "login"));
  launcher.Run(
      "document.getElementById('player').value = '  Ayla Storm ';"
      "document.getElementById('password').value = 'hunter2';"
      "document.querySelector('button[type=submit]').click()");
  ASSERT_TRUE(RunUntil([&] { return launcher.handed_off().has_value(); }));

  const BeforeNavigateArgs& hand_off = *launcher.handed_off();
  EXPECT_EQ(hand_off.url,
            "client://loadgame|" + portal_.Url("/game?windowsize=max"));
  ASSERT_TRUE(hand_off.post_data);
  EXPECT_EQ(hand_off.post_data->content_type,
            "application/x-www-form-urlencoded");
  EXPECT_EQ(hand_off.post_data->body, "player=++Ayla+Storm+");

  // The game window's side of the hand-off: the game address from the 19th
  // character on, with the request's body and headers.
  Host game(900, 560);
  game.browser().Navigate(hand_off.url.substr(18), hand_off.flags, "_self",
                          hand_off.post_data, hand_off.headers);
  ASSERT_TRUE(RunUntil([&] { return !portal_.LoadEvents("game").empty(); }));
  const std::optional<ServedRequest> posted = portal_.LastRequestTo(kGamePath);
  ASSERT_TRUE(posted);
  EXPECT_EQ(posted->method, "POST");
  EXPECT_EQ(posted->body, "player=++Ayla+Storm+");
  EXPECT_NE(
      posted->Header("Cookie").value_or("").find("zk_player=Ayla%20Storm"),
      std::string::npos);
  EXPECT_EQ(game.Run("document.getElementById('player').textContent"),
            "Ayla Storm");

  // F5 loads the address again without the body.
  ASSERT_TRUE(Load(game, "/game?windowsize=max", "game"));
  EXPECT_EQ(portal_.LastRequestTo(kGamePath)->method, "GET");
  EXPECT_EQ(game.Run("document.getElementById('player').textContent"),
            "Ayla Storm");

  EXPECT_TRUE(NoRequestCarries("hunter2"));
  EXPECT_EQ(game.Run("document.cookie.includes('hunter2')"), "false");
}

// The portal remembers its player: the log-in page offers to play on as
// that player, with a plain hand-off the game greets by the cookie, until
// the player asks to log in as another.
TEST_F(DemoPagesTest, RemembersThePlayerUntilAskedToForget) {
  Host first(kLauncherPageWidth, kLauncherPageHeight);
  ASSERT_TRUE(Load(first, kLoginPath, "login"));
  first.Run(
      "document.getElementById('player').value = 'Bren';"
      "document.getElementById('password').value = 'pass';"
      "document.querySelector('button[type=submit]').click()");
  ASSERT_TRUE(RunUntil([&] { return first.handed_off().has_value(); }));

  Host again(kLauncherPageWidth, kLauncherPageHeight);
  ASSERT_TRUE(Load(again, kLoginPath, "login"));
  EXPECT_EQ(again.Run("document.getElementById('login').hidden + ' ' + "
                      "document.getElementById('remembered').hidden + ' ' + "
                      "document.getElementById('remembered-player')"
                      ".textContent"),
            "true false Bren");
  again.Run("document.querySelector('#remembered .button').click()");
  ASSERT_TRUE(RunUntil([&] { return again.handed_off().has_value(); }));
  EXPECT_EQ(again.handed_off()->url,
            "client://loadgame|" + portal_.Url(kGamePath));
  EXPECT_FALSE(again.handed_off()->post_data);

  again.Run("document.getElementById('forget').click()");
  EXPECT_EQ(again.Run("document.getElementById('login').hidden + ' ' + "
                      "document.getElementById('remembered').hidden + ' ' + "
                      "document.cookie.includes('zk_player')"),
            "false true false");
}

TEST_F(DemoPagesTest, GuestLinkHandsOffWithoutABody) {
  Host launcher(kLauncherPageWidth, kLauncherPageHeight);
  ASSERT_TRUE(Load(launcher, kLoginPath, "login"));
  launcher.Run("document.getElementById('guest').click()");
  ASSERT_TRUE(RunUntil([&] { return launcher.handed_off().has_value(); }));
  EXPECT_EQ(launcher.handed_off()->url,
            "client://loadgame|" + portal_.Url(kGamePath));
  EXPECT_FALSE(launcher.handed_off()->post_data);
}

// The whole log-in page shows in the launcher's page area, without scroll
// bars, on the launcher's dark ground, with the log-in button lit.
TEST_F(DemoPagesTest, LogInPageFitsTheLauncherArea) {
  Host launcher(kLauncherPageWidth, kLauncherPageHeight);
  ASSERT_TRUE(Load(launcher, kLoginPath, "login"));
  EXPECT_EQ(launcher.Run("document.documentElement.scrollWidth <= innerWidth "
                         "&& document.documentElement.scrollHeight <= "
                         "innerHeight"),
            "true");
  // Every part of the page lies inside the area.
  EXPECT_EQ(
      launcher.Run("[...document.querySelectorAll('.stage *')].every("
                   "e => { const r = e.getBoundingClientRect(); "
                   "return r.left >= 0 && r.top >= 0 && "
                   "r.right <= innerWidth && r.bottom <= innerHeight; })"),
      "true");

  // Near the button's left end, clear of its text.
  const auto [button_x, button_y] = launcher.PointOf("button", 0.05, 0.3);
  EXPECT_TRUE(RunUntil([&] {
    return IsEmberOrange(launcher.ColorAt(button_x, button_y));
  })) << std::hex
      << launcher.ColorAt(button_x, button_y);
  EXPECT_TRUE(
      Near(launcher.ColorAt(kLauncherPageWidth - 3, kLauncherPageHeight - 3),
           kLauncherBackground))
      << std::hex
      << launcher.ColorAt(kLauncherPageWidth - 3, kLauncherPageHeight - 3);
  desktop::SaveScreenshot("demo_login_page");
}

// The lantern sits in the middle of the field until a key starts the round;
// the clock then runs and the arrow keys carry the lantern away.
TEST_F(DemoPagesTest, GameAnswersTheKeyboard) {
  constexpr std::uint32_t kLantern = 0xffd27a;
  Host game(900, 560);
  ASSERT_TRUE(Load(game, kGamePath, "game"));
  EXPECT_EQ(game.Run("document.title"), "Zerikath \u00b7 Ember Vale");
  const auto [middle_x, middle_y] = game.PointOf("#field", 0.5, 0.5);
  ASSERT_TRUE(RunUntil([&] {
    return Near(game.ColorAt(middle_x, middle_y), kLantern);
  })) << std::hex
      << game.ColorAt(middle_x, middle_y);

  // A click gives the page the keyboard, as the game window does.
  const auto [x, y] = game.OnScreen(middle_x, middle_y + 100);
  Xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y) +
          " click 1");
  Xdotool("key space");
  ASSERT_TRUE(RunUntil(
      [&] { return game.Run("document.body.dataset.phase") == "playing"; }));
  EXPECT_TRUE(RunUntil([&] {
    return game.Run("document.getElementById('time').textContent") != "0:00.0";
  }));

  Xdotool("keydown Right");
  EXPECT_TRUE(RunUntil(
      [&] { return !Near(game.ColorAt(middle_x, middle_y), kLantern); }));
  Xdotool("keyup Right");
  desktop::SaveScreenshot("demo_game_page");
}

// Each link button of the demo channel opens its portal page in a pop-up
// window of its own, by the channel's pop-up script.
TEST(DemoLinkPagesTest, DemoChannelLinksOpenThePortalsPages) {
  DemoPortal portal(kDemoPortalPort);
  Host launcher(kLauncherPageWidth, kLauncherPageHeight);
  launcher.browser().Navigate(
      std::string(channels::DemoChannelTable().Find(15)->login));
  ASSERT_TRUE(RunUntil([&] { return !portal.LoadEvents("login").empty(); }));

  const struct {
    channels::LinkColumn column;
    const char* page;
    const char* heading;
  } links[] = {
      {channels::LinkColumn::kSite, "site", "Welcome to Ember Vale"},
      {channels::LinkColumn::kRecharge, "recharge", "Recharge"},
      {channels::LinkColumn::kService, "service", "Player service"},
      {channels::LinkColumn::kForum, "forum", "Forum"},
  };
  for (const auto& link : links) {
    const std::optional<channels::LinkCell> cell =
        channels::DemoChannelTable().FindLink(15, link.column);
    ASSERT_TRUE(cell) << link.page;
    launcher.browser().ExecScript(channels::PopupScript(cell->address));
    // Each pop-up is a new window: its first page may be slow to come.
    ASSERT_TRUE(RunUntil([&] { return !portal.LoadEvents(link.page).empty(); },
                         test_support::kFirstPaintTimeoutMs))
        << link.page;
    ASSERT_TRUE(RunUntil([] { return PopupWindows().size() == 1; }))
        << link.page;
    GtkWindow* popup = PopupWindows()[0];
    GtkWidget* view = PopupView(popup);
    EXPECT_EQ(Evaluate(view, "document.querySelector('h1').textContent"),
              link.heading);
    // The page shows on the portal's dark ground, not the toolkit's light
    // one.
    EXPECT_TRUE(RunUntil(
        [&] {
          int left = 0;
          int top = 0;
          gdk_window_get_origin(gtk_widget_get_window(view), &left, &top);
          return IsDark(ScreenColorAt(left + 3, top + 3));
        },
        test_support::kFirstPaintTimeoutMs))
        << link.page;
    desktop::SaveScreenshot(std::string("demo_") + link.page + "_page");
    Evaluate(view, "window.close()");
    ASSERT_TRUE(RunUntil([] { return PopupWindows().empty(); })) << link.page;
  }
}

}  // namespace
}  // namespace demo
