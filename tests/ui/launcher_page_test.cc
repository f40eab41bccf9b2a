// The launcher's log-in page for real: the page in the real engine served
// from 127.0.0.1, the placeholder before it and the stand-in pages for what
// cannot load, input from xdotool, and what the player sees read back from
// the screen.
#include <gtest/gtest.h>

#include "tests/ui/launcher_fixture.h"

namespace launcher_test {
namespace {

// A launcher starts with the channel its build serves, the placeholder
// still to come, and no game.
TEST_F(LauncherTest, ANewLauncherStartsOver) {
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
  EXPECT_FALSE(form_->StateForTesting().first_navigation);
  EXPECT_FALSE(form_->StateForTesting().game_started);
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
  EXPECT_FALSE(form_->StateForTesting().first_navigation);
  EXPECT_TRUE(ShowsPlaceholder());
  desktop::SaveScreenshot("launcher_placeholder");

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

// The log-in page is laid into the artwork: the zoom keys and Ctrl with the
// wheel reach it and zoom nothing.
TEST_F(LauncherTest, TheLogInPageDoesNotZoom) {
  server_.Page("/login",
               "<html><body style='margin:0'><script>window.seen = [];"
               "addEventListener('keydown', e => seen.push(e.key));"
               "addEventListener('wheel', e => seen.push('wheel'));"
               "</script></body></html>");
  Create(0);
  ASSERT_TRUE(Load(server_.Url("/login")));
  PointAt(kPanel1.left + 100, kPanel1.top + 100);
  Xdotool("keydown ctrl click 4 keyup ctrl");
  ASSERT_TRUE(WaitForPage("seen.join(' ')", "Control wheel"));
  Xdotool("key ctrl+equal ctrl+minus ctrl+KP_Add");
  // Keys reach the page one after the other, each once the browser is done
  // with the one before: a zoom those asked for has been made by now.
  Xdotool("key y");
  ASSERT_TRUE(WaitForPage("seen[seen.length - 1]", "y"));
  EXPECT_EQ(test_support::ZoomLevel(View()), 1.0);
  EXPECT_EQ(Page("innerWidth"), std::to_string(kPanel1.width));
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
  form_->StateForTesting().channel_id = channels::kBuildChannelId;
  PointAt(448 + 65, 119 + 30);
  Xdotool("click 1");
  ASSERT_TRUE(
      Eventually([] { return test_support::PopupWindows().size(); }, Eq(1u)));
  GtkWidget* view = test_support::PopupView(test_support::PopupWindows()[0]);
  EXPECT_TRUE(Eventually([&] { return test_support::PageUri(view); },
                         Eq(std::string(site->address))));
}

// The log-in page cannot take the screen: the engine offers it no way to,
// as a browser without full screen, and the launcher stays as it is. A
// popup it opens is a browser window of its own, and may.
TEST_F(LauncherTest, LogInPageCannotGoFullScreenButItsPopupsMay) {
  // On a click, asks for its full screen where it can, and notes how that
  // went.
  const std::string page =
      "<title>Log in</title><body style='margin:0;height:100vh'><script>"
      "window.log = [];"
      "addEventListener('click', () => {"
      "  const element = document.documentElement;"
      "  log.push(typeof element.requestFullscreen);"
      "  if (element.requestFullscreen) {"
      "    element.requestFullscreen().then("
      "        () => log.push('granted'), () => log.push('refused'));"
      "  }"
      "});</script></body>";
  server_.Page("/login", page);
  server_.Page("/popup", page);
  Create(0);
  ASSERT_TRUE(Load(server_.Url("/login")));
  const std::pair<int, int> origin = Origin();
  PointAt(kPanel1.left + kPanel1.width / 2, kPanel1.top + kPanel1.height / 2);
  Xdotool("click 1");
  EXPECT_TRUE(WaitForPage("log.join()", "undefined"));
  GdkWindow* launcher = gtk_widget_get_window(GTK_WIDGET(form_->window()));
  EXPECT_FALSE(gdk_window_get_state(launcher) & GDK_WINDOW_STATE_FULLSCREEN);
  EXPECT_EQ(Origin(), origin);

  form_->RunScript("window.open('" + server_.Url("/popup") +
                   "', 'popup', 'width=400,height=300')");
  ASSERT_TRUE(
      Eventually([] { return test_support::PopupWindows().size(); }, Eq(1u)));
  GtkWindow* popup = test_support::PopupWindows()[0];
  GtkWidget* view = test_support::PopupView(popup);
  // A page that is not shown yet may not take the screen; and the pop-up's
  // first document, a blank one, is complete and shown too, so the check
  // names the page.
  ASSERT_TRUE(test_support::WaitForPageValue(
      view,
      "location.pathname + ' ' + document.readyState + ' ' + "
      "document.visibilityState",
      "/popup complete visible"));
  // The click comes through the engine, which takes a script it is given
  // as the player's gesture: a click of the desktop's on a pop-up just
  // shown is now and then taken as none on a busy machine, and the request
  // refused for that alone.
  test_support::Evaluate(view, "dispatchEvent(new MouseEvent('click'))");
  EXPECT_TRUE(
      test_support::WaitForPageValue(view, "log.join()", "function,granted"));
  EXPECT_TRUE(RunUntil([&] {
    return (gdk_window_get_state(gtk_widget_get_window(GTK_WIDGET(popup))) &
            GDK_WINDOW_STATE_FULLSCREEN) != 0;
  }));
  gtk_window_close(popup);
  ASSERT_TRUE(
      Eventually([] { return test_support::PopupWindows().size(); }, Eq(0u)));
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

}  // namespace
}  // namespace launcher_test
