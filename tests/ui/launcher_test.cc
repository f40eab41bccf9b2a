// The launcher window for real: its artwork and shape on an X screen, the
// log-in page in the real engine served from 127.0.0.1, input from xdotool,
// and what the player sees read back from the screen.
#include "launcher/EnterForm.h"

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
#include "tests/support/eventually.h"
#include "tests/support/main_loop.h"
#include "tests/support/page_probe.h"
#include "tests/support/page_server.h"
#include "tests/support/pointer_grab_watch.h"
#include "tests/support/rect_printer.h"
#include "tests/support/screen_colours.h"
#include "tests/support/x_input.h"

namespace {

using test_support::AreaColours;
using test_support::Evaluate;
using test_support::Eventually;
using test_support::MeasureArea;
using test_support::PageServer;
using test_support::RunUntil;
using test_support::Settle;
using test_support::Xdotool;
using testing::Eq;

constexpr char kPageBackground[] = "rgb(14, 9, 5)";
constexpr std::uint32_t kPageColour = 0x0e0905;
constexpr platform::Rect kPanel1 = {370, 195, 675, 360};
constexpr platform::Rect kEdit1 = {120, 584, 366, 21};
constexpr platform::Rect kButton1 = {492, 582, 93, 25};
// A point of the artwork's banner, which drags the window.
constexpr int kBannerX = 600;
constexpr int kBannerY = 60;

std::string LongPage(const std::string& doctype, const std::string& title) {
  return doctype + "<html><head><title>" + title +
         "</title></head><body><div style='height:3000px;width:3000px'>"
         "log in</div></body></html>";
}

// An address on the loopback where nothing listens.
std::string RefusedAddress() {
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
      launcher::channel_id = *channel;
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
                           : std::optional(test_support::ScreenColorAt(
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
    platform::GObjectPtr<GdkPixbuf> area = test_support::ScreenArea(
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
    const auto [left, top] = test_support::ScreenOrigin(View());
    const std::uint32_t background =
        test_support::ScreenColorAt(left + beside[0] + 3, top + beside[1] + 3);
    platform::GObjectPtr<GdkPixbuf> area =
        test_support::ScreenArea(left + box[0], top + box[1], box[2], box[3]);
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
    test_support::SaveScreenshot("launcher_" + what);
  }

  PageServer server_;
  std::unique_ptr<TForm1> form_;
};

// A launcher made after another (the state is the process's) starts over:
// the channel its build serves, the placeholder still to come, no game.
TEST_F(LauncherTest, ANewLauncherStartsOver) {
  launcher::channel_id = 0;
  launcher::first_navigation = false;
  launcher::game_started = true;
  Create();
  const channels::ChannelRow* row =
      channels::FindChannel(channels::kBuildChannelId);
  ASSERT_TRUE(row);
  EXPECT_EQ(form_->Caption(), "Zerikath");
  // The build channel's log-in page, on a domain that never resolves, ends
  // on the error page: it comes after the placeholder, and it gets the
  // launcher's background, which a started game would have kept from it.
  ASSERT_TRUE(WaitForLocation(std::string(row->login)));
  EXPECT_TRUE(WaitForPage("getComputedStyle(document.body).backgroundColor",
                          kPageBackground));
  EXPECT_FALSE(launcher::first_navigation);
  EXPECT_FALSE(launcher::game_started);
}

// The log-in page may answer slowly: meanwhile the player sees the dark
// placeholder, then the page on the launcher's background.
TEST_F(LauncherTest, PlaceholderShowsWhileTheLogInPageIsHeldBack) {
  server_.Page("/login", LongPage("", "Log in"));
  server_.Hold("/login");
  Create(0);
  // The log-in navigation follows the first blank pages at once, as for a
  // channel of the table.
  form_->WebBrowser1.Navigate(server_.Url("/login"));
  ASSERT_TRUE(RunUntil([&] { return server_.Holding("/login"); }));
  // The placeholder's scripts run in the page in their own time; the text,
  // then its colours.
  EXPECT_TRUE(WaitForPage("document.body.innerText", "loading……"));
  EXPECT_TRUE(WaitForPage("getComputedStyle(document.body).backgroundColor",
                          kPageBackground));
  EXPECT_TRUE(WaitForPage("document.querySelector('font').color", "#cccccc"));
  EXPECT_TRUE(WaitForPage("document.querySelector('p').align", "center"));
  EXPECT_FALSE(launcher::first_navigation);
  EXPECT_TRUE(ShowsPlaceholder());
  test_support::SaveScreenshot("launcher_placeholder");

  server_.Release("/login");
  ASSERT_TRUE(WaitForLocation(server_.Url("/login")));
  EXPECT_TRUE(WaitForPage("document.title", "Log in"));
  EXPECT_TRUE(WaitForPage("getComputedStyle(document.body).backgroundColor",
                          kPageBackground));
  // Only the first blank page gets the loading text. The launcher gives a
  // completed page its background after anything it ran at the page's
  // arrival, so once the blank page has it, the loading text would be there.
  form_->WebBrowser1.Navigate("about:blank");
  ASSERT_TRUE(WaitForLocation("about:blank"));
  ASSERT_TRUE(WaitForPage("getComputedStyle(document.body).backgroundColor",
                          kPageBackground));
  EXPECT_EQ(Page("document.body.innerText"), "");
}

// Channel 0 keeps its placeholder until an address is typed.
TEST_F(LauncherTest, AddressBoxModeKeepsThePlaceholderUntilAnAddressIsTyped) {
  server_.Page("/typed", "<title>Typed</title>");
  Create(0);
  // Nothing else is on its way.
  ASSERT_TRUE(WaitForIdle());
  EXPECT_EQ(form_->WebBrowser1.LocationURL(), "about:blank");
  EXPECT_TRUE(ShowsPlaceholder());

  form_->Edit1.SetText(server_.Url("/typed"));
  PointAt(kButton1.left + 40, kButton1.top + 12);
  Xdotool("click 1");
  EXPECT_TRUE(WaitForLocation(server_.Url("/typed")));
  EXPECT_TRUE(WaitForPage("document.title", "Typed"));
}

TEST_F(LauncherTest, PageFillsExactlyTheVisibleAreaOfItsPanel) {
  server_.Page("/login", LongPage("<!DOCTYPE html>", "Log in"));
  Create(0);
  const auto allocation = [&] {
    GtkAllocation allocation;
    gtk_widget_get_allocation(View(), &allocation);
    return platform::Rect{allocation.x, allocation.y, allocation.width,
                          allocation.height};
  };
  const platform::Rect panel{0, 0, kPanel1.width, kPanel1.height};
  EXPECT_TRUE(Eventually(allocation, Eq(panel)));
  // Completion moves the browser left; the page still fills the panel.
  ASSERT_TRUE(Load(server_.Url("/login")));
  ASSERT_TRUE(WaitForIdle());
  EXPECT_TRUE(Eventually(allocation, Eq(panel)));
}

// Scroll bars go on the root element in standards mode and on the body in
// quirks mode, once the page is complete; a later title change hides them
// again if the page brought them back.
TEST_F(LauncherTest, ScrollBarsAreHiddenOnTheRightElement) {
  struct Case {
    const char* doctype;
    const char* hidden;
    const char* other;
  };
  const Case cases[] = {
      {"<!DOCTYPE html>", "document.documentElement", "document.body"},
      {"", "document.body", "document.documentElement"},
  };
  Create(0);
  for (const Case& c : cases) {
    server_.Page("/login", LongPage(c.doctype, "Log in"));
    ASSERT_TRUE(Load(server_.Url("/login")));
    const std::string hidden = std::string(c.hidden) + ".style.overflow";
    ASSERT_TRUE(WaitForPage(hidden, "hidden")) << c.doctype;
    EXPECT_EQ(Page(std::string(c.other) + ".style.overflow"), "");

    Page(hidden + "=''");
    Page("document.title=''");
    // Once the browser side has the empty title, the launcher has handled
    // it; anything it ran in the page would have run before the next probe.
    ASSERT_TRUE(
        RunUntil([&] { return test_support::PageTitle(View()).empty(); }));
    EXPECT_EQ(Page(hidden), "") << "an empty title changes nothing";
    Page("document.title='Welcome'");
    EXPECT_TRUE(WaitForPage(hidden, "hidden")) << c.doctype;
  }
}

// Ctrl+N and right clicks never reach the page; other input does.
TEST_F(LauncherTest, FilterKeepsCtrlNAndRightClicksFromThePage) {
  server_.Page("/login",
               "<html><body style='margin:0'><input id=name "
               "style='width:600px;height:300px'><script>"
               "window.seen=[];"
               "for (const type of ['keydown','mousedown','contextmenu'])"
               " addEventListener(type, e => seen.push(type + ':' +"
               " (e.key || e.button) + (e.ctrlKey ? '+ctrl' : '')), true);"
               "</script></body></html>");
  Create(0);
  ASSERT_TRUE(Load(server_.Url("/login")));
  PointAt(370 + 100, 195 + 100);
  Xdotool("click 1");
  ASSERT_TRUE(WaitForPage("seen.join(' ')", "mousedown:0"));
  for (const char* keys : {"ctrl+b", "ctrl+n", "Menu", "shift+F10", "x"}) {
    Xdotool(std::string("key ") + keys);
  }
  Xdotool("click 3");
  // Input reaches the page in order: once the last key is there, whatever
  // came before it has been let through or dropped.
  Xdotool("key y");
  EXPECT_TRUE(WaitForPage("seen.join(' ')",
                          "mousedown:0 keydown:Control+ctrl keydown:b+ctrl "
                          "keydown:Control+ctrl keydown:Shift keydown:x "
                          "keydown:y"));
}

// The site button of this build's channel runs its pop-up script, and a
// pop-up opened from the log-in page carries the page's session.
TEST_F(LauncherTest, PopupLinksOpenAWindowWithTheSession) {
  server_.Route("/login", test_support::PageResponse{
                              200,
                              "text/html",
                              "<title>Log in</title>",
                              {{"Set-Cookie", "sid=abc; Path=/"}}});
  server_.Page("/site", "<title>Site</title>");
  Create(0);
  ASSERT_TRUE(Load(server_.Url("/login")));

  form_->RunScript(channels::PopupScript(server_.Url("/site")));
  ASSERT_TRUE(
      RunUntil([&] { return server_.LastRequestTo("/site").has_value(); }));
  EXPECT_EQ(server_.RequestsTo("/site")[0].Header("Cookie"), "sid=abc");
  ASSERT_TRUE(
      Eventually([] { return test_support::PopupWindows().size(); }, Eq(1u)));

  const std::optional<channels::LinkCell> site = channels::FindLink(
      channels::kBuildChannelId, channels::LinkColumn::kSite);
  ASSERT_TRUE(site);
  ASSERT_EQ(site->method, channels::OpenMethod::kPopupScript);
  // Out of the way of the launcher's buttons.
  gtk_window_close(test_support::PopupWindows()[0]);
  ASSERT_TRUE(
      Eventually([] { return test_support::PopupWindows().size(); }, Eq(0u)));
  launcher::channel_id = channels::kBuildChannelId;
  PointAt(448 + 65, 119 + 30);
  Xdotool("click 1");
  ASSERT_TRUE(
      Eventually([] { return test_support::PopupWindows().size(); }, Eq(1u)));
  GtkWidget* view = test_support::PopupView(test_support::PopupWindows()[0]);
  EXPECT_TRUE(Eventually([&] { return test_support::PageUri(view); },
                         Eq(std::string(site->address))));
}

TEST_F(LauncherTest, AddressBoxModeLoadsTheTypedAddress) {
  server_.Page("/typed", "<title>Typed</title>");
  Create(0);
  EXPECT_TRUE(form_->Edit1.Visible());
  EXPECT_TRUE(form_->Button1.Visible());
  int clicks = 0;
  const std::function<void()> go = form_->Button1.OnClick;
  form_->Button1.OnClick = [&] {
    ++clicks;
    go();
  };
  PointAt(kButton1.left + 40, kButton1.top + 12);
  // Types `address` and presses the button; returns once the press is
  // handled.
  const auto go_to = [&](const std::string& address) {
    form_->Edit1.SetText(address);
    const int before = clicks;
    Xdotool("click 1");
    EXPECT_TRUE(Eventually([&] { return clicks; }, Eq(before + 1))) << address;
  };
  go_to(server_.Url("/typed"));
  ASSERT_TRUE(WaitForLocation(server_.Url("/typed")));
  EXPECT_TRUE(WaitForPage("document.title", "Typed"));

  // Nonsense ends on the error page; each case starts from the typed page,
  // so that the error page is its own. The launcher stays.
  for (const char* typed : {"http://[::1", "nonsense"}) {
    ASSERT_TRUE(Load(server_.Url("/typed"))) << typed;
    go_to(typed);
    EXPECT_TRUE(WaitForPage("document.title", "This page could not be loaded"))
        << typed;
    EXPECT_TRUE(form_->Visible()) << typed;
  }

  // Nothing goes nowhere: no load starts, and an address typed next follows
  // the typed page straight in the page history. The launcher stays.
  ASSERT_TRUE(Load(server_.Url("/typed")));
  const int pages = std::stoi(Page("history.length"));
  go_to("");
  EXPECT_FALSE(form_->WebBrowser1.Busy());
  EXPECT_EQ(form_->WebBrowser1.LocationURL(), server_.Url("/typed"));
  EXPECT_TRUE(form_->Visible());
  go_to(server_.Url("/typed?next"));
  ASSERT_TRUE(WaitForLocation(server_.Url("/typed?next")));
  EXPECT_TRUE(WaitForPage("history.length", std::to_string(pages + 1)));
}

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
          rows.push_back(test_support::ScreenColorAt(x, top + kEdit1.top + y));
        }
        return rows;
      },
      testing::Truly([](const std::vector<std::uint32_t>& rows) {
        return rows[0] != rows[1] && rows[2] == rows[0];
      })))
      << test_support::SaveScreenshot("launcher_address_box");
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

// The launcher's creation puts the desktop entry there, except for channel
// 40 (channel 134 is the entry's own rule).
TEST_F(LauncherTest, CreationMakesTheDesktopEntryExceptForChannel40) {
  const std::filesystem::path desktop =
      g_get_user_special_dir(G_USER_DIRECTORY_DESKTOP);
  std::filesystem::create_directories(desktop);
  for (const std::int32_t channel : {40, 7}) {
    std::filesystem::remove_all(desktop);
    std::filesystem::create_directories(desktop);
    Create(channel);
    EXPECT_EQ(std::filesystem::exists(desktop / "launcher_test.desktop"),
              channel != 40)
        << channel;
  }
}

// Every log-in address the engine cannot show ends on a stand-in page that
// keeps the engine's word, on a card of its own that reads well on the
// launcher's dark background; the crash page below too.
TEST_F(LauncherTest, UnreachableLogInPageIsLegible) {
  server_.Page("/before", "<title>Before</title><p>before</p>");
  Create(0);
  struct Case {
    const char* name;
    std::string address;
    // What the engine's reason says.
    const char* reason;
  };
  for (const Case& c : {
           Case{"refused_page", RefusedAddress(), "Could not connect"},
           // A port the engine keeps pages from, whatever listens there.
           Case{"blocked_port_page", "http://127.0.0.1:9/login.html",
                "restricted network port"},
           Case{"unresolved_page", "http://nowhere.invalid/login", "resolv"},
           Case{"unsupported_scheme_page", "foo://login/", "URL"},
           Case{"malformed_page", "http://[::1", "URL"},
       }) {
    SCOPED_TRACE(c.address);
    // From a page of its own, so that the stand-in page is this case's.
    ASSERT_TRUE(Load(server_.Url("/before")));
    form_->WebBrowser1.Navigate(c.address);
    EXPECT_TRUE(WaitForPage("document.title", "This page could not be loaded"));
    EXPECT_TRUE(WaitForPage(
        std::string("document.querySelector('main p').textContent.includes('") +
            c.reason + "')",
        "true"))
        << Page("document.querySelector('main').innerText");
    ExpectLegibleStandInPage(c.name);
  }
}

TEST_F(LauncherTest, CrashPageIsLegible) {
  server_.Page("/login", "<title>Log in</title><body>log in</body>");
  Create(0);
  ASSERT_TRUE(Load(server_.Url("/login")));
  test_support::TerminateWebProcess(View());
  ASSERT_TRUE(Eventually(
      [&] {
        return std::pair(test_support::PageTitle(View()),
                         form_->WebBrowser1.Busy());
      },
      Eq(std::pair(std::string("This page stopped working"), false))));
  ExpectLegibleStandInPage("crash_page");
}

// The artwork is the launcher's title bar: dragging it moves the window;
// dragging in the page or on a button does not.
TEST_F(LauncherTest, DraggingTheArtworkMovesTheWindow) {
  server_.Page("/login", "<body>log in</body>");
  Create(0);
  ASSERT_TRUE(Load(server_.Url("/login")));
  // Drags from (x, y) by ten steps of (dx, dy), each past the drag
  // threshold. A drag that moves the window starts the window manager's
  // move at its first step, and the window follows the pointer from the
  // second on, once the window manager has the pointer; each step must
  // arrive, the window `from` where it was, before the next is made.
  const auto drag = [&](int x, int y, int dx, int dy,
                        std::optional<std::pair<int, int>> from) {
    // The window manager may still be ending the drag before.
    ASSERT_TRUE(test_support::WaitUntilPointerFree())
        << "the window manager never let the pointer go";
    test_support::PointerGrabWatch grab(GTK_WIDGET(form_->window()));
    PointAt(x, y);
    Xdotool("mousedown 1");
    // Released whatever happens, so that no later test starts with the
    // button held.
    const std::unique_ptr<void, void (*)(void*)> release(
        this, [](void*) { Xdotool("mouseup 1"); });
    Settle();
    for (int step = 1; step <= 10; ++step) {
      Xdotool("mousemove_relative -- " + std::to_string(dx) + " " +
              std::to_string(dy));
      Settle();
      if (from && step == 1) {
        ASSERT_TRUE(grab.WaitForGrab())
            << "the window manager never took the move";
      }
      if (from && step > 1) {
        const std::pair<int, int> expected{from->first + step * dx,
                                           from->second + step * dy};
        ASSERT_TRUE(Eventually([&] { return Origin(); }, Eq(expected)))
            << "step " << step;
      }
    }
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
    const std::uint32_t first = test_support::ScreenColorAt(5, 5);
    return first != test_support::ScreenColorAt(25, 5) &&
           first == test_support::ScreenColorAt(45, 5);
  }));
  const std::uint32_t light = test_support::ScreenColorAt(5, 5);
  const std::uint32_t dark = test_support::ScreenColorAt(25, 5);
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
      [&] {
        return test_support::ScreenColorAt(left + 370 + 300, top + 195 + 200);
      },
      Eq(0x3366ccu)));
  test_support::SaveScreenshot("launcher_over_desktop");

  // Away from the launcher the desktop takes presses (the first press on a
  // window may go to the window manager's focus handling first).
  Xdotool("mousemove 5 5 click 1");
  ASSERT_TRUE(Eventually([&] { return presses; }, testing::Ge(1)));
  // The top-left corner of the artwork, the bare strip and the bottom rows
  // are transparent: the desktop shows there, and presses reach it.
  for (const auto& [x, y] : {std::pair{2, 2}, {1125, 300}, {600, 690}}) {
    EXPECT_TRUE(Eventually(
        [&] { return test_support::ScreenColorAt(left + x, top + y); },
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
