// The log-in page hands the game over, in the built client, driven by a
// player's pointer and keys: every way a page can ask for the game, what the
// game server then receives, which window shows, and the addresses that must
// not start the game or may not crash it.
#include <gtest/gtest.h>

#include <glib.h>

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "browser/model/form_encoding.h"
#include "browser/model/html_escape.h"
#include "tests/e2e/client_driver.h"
#include "tests/e2e/hand_off_fixture.h"
#include "tests/support/desktop/screen_capture.h"
#include "tests/support/eventually.h"

namespace e2e {
namespace {

using test_support::Eventually;
using test_support::PageResponse;
using test_support::ServedRequest;
using testing::Eq;
using testing::Gt;

// The colour of the "Try again" button of the browser's own error page.
constexpr std::uint32_t kTryAgainColour = 0x2a6ebb;

// Waits until the launcher's page area shows the browser's error page.
testing::AssertionResult ShowsErrorPage(const std::string& launcher) {
  return Eventually(
      [&] {
        const desktop::Geometry at = desktop::GeometryOf(launcher);
        const platform::GObjectPtr<GdkPixbuf> area = desktop::ScreenArea(
            at.x + kPanelLeft, at.y + kPanelTop, kPanelWidth, kPanelHeight);
        return area ? test_support::CountColour(area.get(), kTryAgainColour)
                    : 0;
      },
      Gt(0));
}

std::string WholePageForm(const std::string& method,
                          const std::string& action) {
  return WholePage("<form method=" + method + " action=\"" +
                   browser::HtmlEscape(action) +
                   "\"><input type=hidden name=player value='Ayla &amp; Co'>"
                   "<button class=all></button></form>");
}

// How the player asks for the game.
enum class Action {
  // A click on the log-in page.
  kClick,
  // The address typed into channel 0's address box, then Go.
  kType,
};

struct StartCase {
  const char* name;
  Action action;
  // The log-in page, or the typed address.
  std::string input;
  // What the game server must receive.
  std::string method;
  std::string query;
  std::string body;
  // Other pages the case serves.
  std::vector<std::pair<std::string, std::string>> pages;
};

void PrintTo(const StartCase& c, std::ostream* os) {
  *os << c.name;
}

std::vector<StartCase> StartCases() {
  const std::string refresh_page =
      "<meta http-equiv=refresh content=\"0;url=" +
      browser::HtmlEscape(HandOff("?from=refresh")) + "\">";
  // clang-format off
  return {
      {"Link", Action::kClick, WholePageLink(HandOff("?from=link")),
       "GET", "from=link", "", {}},
      // The engine cannot add a query to an address it cannot parse: the
      // form's fields stay behind, its action's query goes.
      {"FormGet", Action::kClick, WholePageForm("get", HandOff("?from=get")),
       "GET", "from=get", "", {}},
      {"FormPost", Action::kClick, WholePageForm("post", HandOff("?from=post")),
       "POST", "from=post", "player=Ayla+%26+Co", {}},
      {"Frame", Action::kClick,
       WholePage("<iframe class=all style='background:none' src=/frame>"
                 "</iframe>"),
       "GET", "from=frame", "",
       {{"/frame", WholePageLink(HandOff("?from=frame"))}}},
      {"MetaRefresh", Action::kClick, WholePageLink("/refresh"),
       "GET", "from=refresh", "", {{"/refresh", refresh_page}}},
      {"TypedAddress", Action::kType, HandOff("?from=typed"),
       "GET", "from=typed", "", {}},
      // The marker inside a query value of an ordinary page: the address
      // is still cut at its 19th character, which leaves the game's.
      {"MarkerInAQueryValue", Action::kClick,
       WholePageLink(std::string("http://localhost/x") + kGame +
                     "?next=lient://loadgame|"),
       "GET", "next=lient://loadgame|", "", {}},
      // The whole address, with no body.
      {"OpenMode", Action::kClick,
       WholePageForm("post", std::string(kGame) + "?openmode=12"),
       "GET", "openmode=12", "", {}},
      {"EscapedNul", Action::kClick, WholePageLink(HandOff("?x=%00y")),
       "GET", "x=%00y", "", {}},
  };
  // clang-format on
}

class ClientHandOffTest : public HandOffFixture,
                          public testing::WithParamInterface<StartCase> {};

TEST_P(ClientHandOffTest, StartsTheGame) {
  const StartCase& c = GetParam();
  for (const auto& [path, html] : c.pages) {
    server_.Page(path, html);
  }
  std::optional<Client> client;
  std::string launcher;
  if (c.action == Action::kClick) {
    launcher = ClickLogInPage(client, c.input);
  } else {
    client.emplace(std::vector<std::string>{}, ZERIKATH_ADDRESS_BOX_CLIENT);
    launcher = WaitForLauncher();
    ASSERT_TRUE(ShowsPlaceholder(launcher));
    TypeAddress(launcher, c.input);
  }
  ASSERT_FALSE(launcher.empty());

  ASSERT_TRUE(WaitForRequest("/game"));
  const ServedRequest served = *server_.LastRequestTo("/game");
  EXPECT_EQ(served.method, c.method);
  EXPECT_EQ(served.query, c.query);
  EXPECT_EQ(served.body, c.body);
  if (c.method == "POST") {
    EXPECT_EQ(served.Header("Content-Type"),
              "application/x-www-form-urlencoded");
    EXPECT_EQ(served.Header("Cookie"), "sid=abc");
  }
  ExpectGameShownThenExit(*client, launcher);
  // Asked for once: the client has ended, so nothing more can come.
  EXPECT_EQ(server_.RequestsTo("/game").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Ways,
                         ClientHandOffTest,
                         testing::ValuesIn(StartCases()),
                         [](const testing::TestParamInfo<StartCase>& info) {
                           return std::string(info.param.name);
                         });

// A form's POST reaches the game as the engine sends it from the page whose
// form it is: with that page's origin and referrer, and only the cookies
// the game's site lets a request from that page carry. The log-in page and
// the game share a site; an advertisement's frame from another site
// (localhost beside 127.0.0.1) does not, and gets no cookie the game's site
// keeps for its own pages.
struct SenderCase {
  const char* name;
  // The log-in page, and any other page it shows.
  std::string login_page;
  std::vector<std::pair<std::string, std::string>> pages;
  // What the game server gets.
  std::string origin;
  std::string referer;
  std::string cookie;
  std::string fetch_site;
};

void PrintTo(const SenderCase& c, std::ostream* os) {
  *os << c.name;
}

class ClientHandOffSenderTest : public HandOffFixture,
                                public testing::WithParamInterface<SenderCase> {
};

TEST_P(ClientHandOffSenderTest, GameGetsThePostAsFromItsSender) {
  const SenderCase& c = GetParam();
  for (const auto& [path, html] : c.pages) {
    server_.Page(path, html);
  }
  PageResponse login;
  login.body = c.login_page;
  login.headers = {{"Set-Cookie", "sid=abc; Path=/"},
                   {"Set-Cookie", "strict=1; Path=/; SameSite=Strict"},
                   {"Set-Cookie", "lax=1; Path=/; SameSite=Lax"}};
  server_.Route("/login", login);
  std::optional<Client> client;
  client.emplace();
  const std::string launcher = WaitForLauncher();
  ASSERT_FALSE(launcher.empty());
  ASSERT_TRUE(ShowsLogInPage(launcher));
  ClickPage(launcher);

  ASSERT_TRUE(WaitForRequest("/game"));
  const ServedRequest served = *server_.LastRequestTo("/game");
  EXPECT_EQ(served.method, "POST");
  EXPECT_EQ(served.body, "player=Ayla+%26+Co");
  EXPECT_EQ(served.Header("Origin").value_or("(none)"), c.origin);
  EXPECT_EQ(served.Header("Referer").value_or("(none)"), c.referer);
  EXPECT_EQ(served.Header("Cookie").value_or("(none)"), c.cookie);
  EXPECT_EQ(served.Header("Sec-Fetch-Site").value_or("(none)"), c.fetch_site);
  ExpectGameShownThenExit(*client, launcher);
}

INSTANTIATE_TEST_SUITE_P(
    Senders,
    ClientHandOffSenderTest,
    testing::Values(
        SenderCase{"LogInPage",
                   WholePageForm("post", HandOff("?from=login")),
                   {},
                   "http://127.0.0.1:47615",
                   "http://127.0.0.1:47615/login",
                   "sid=abc; strict=1; lax=1",
                   "same-origin"},
        SenderCase{"FrameOfAnotherSite",
                   WholePage("<iframe class=all style='background:none' "
                             "src='http://localhost:47615/frame'></iframe>"),
                   {{"/frame", WholePageForm("post", HandOff("?from=frame"))}},
                   "http://localhost:47615",
                   "http://localhost:47615/",
                   "sid=abc",
                   "cross-site"}),
    [](const auto& info) { return std::string(info.param.name); });

// A game address of a megabyte is handed over whole: the game window shows
// and the client goes on until it is closed.
using ClientLongGameAddressTest = HandOffFixture;

TEST_F(ClientLongGameAddressTest, AMegabyteIsHandedOverWhole) {
  std::optional<Client> client;
  const std::string launcher = ClickLogInPage(
      client, WholePageLink(HandOff("?big=" + std::string(1 << 20, 'a'))));
  ExpectGameShownThenExit(*client, launcher, std::nullopt);
}

// A game address that is no web address starts nothing: the navigation is
// dropped, the launcher keeps the log-in page, and the player's next click,
// on a hand-off to the game, starts the game. Had the first click handed
// over, the launcher would have gone, and with it the second link.
struct RefusedCase {
  const char* name;
  std::string href;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
  *os << c.name;
}

class ClientRefusedGameAddressTest
    : public HandOffFixture,
      public testing::WithParamInterface<RefusedCase> {};

TEST_P(ClientRefusedGameAddressTest, KeepsTheLogInPage) {
  const std::string half =
      "position:fixed;top:0;width:50%;height:100%;background:#3366cc;";
  const std::string page =
      WholePage("<a style='" + half + "left:0' href=\"" +
                browser::HtmlEscape(GetParam().href) + "\"></a><a style='" +
                half + "left:50%' href=\"" +
                browser::HtmlEscape(HandOff("?from=second")) + "\"></a>");
  std::optional<Client> client;
  ServeLogInPage(page, "text/html; charset=utf-8");
  client.emplace();
  const std::string launcher = WaitForLauncher();
  ASSERT_FALSE(launcher.empty());
  ASSERT_TRUE(ShowsLogInPage(launcher));
  const int y = kPanelTop + kPanelHeight / 2;
  desktop::ClickAt(launcher, kPanelLeft + kPanelWidth / 4, y);
  desktop::ClickAt(launcher, kPanelLeft + kPanelWidth * 3 / 4, y);

  ASSERT_TRUE(WaitForRequest("/game"));
  EXPECT_EQ(server_.LastRequestTo("/game")->query, "from=second");
  ExpectGameShownThenExit(*client, launcher);
  EXPECT_EQ(server_.RequestsTo("/game").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses,
    ClientRefusedGameAddressTest,
    testing::Values(
        RefusedCase{"File", "client://loadgame|file:///etc/passwd"},
        RefusedCase{"Script",
                    "client://loadgame|javascript:document.title='x'"},
        RefusedCase{"ScriptInCapitals",
                    "client://loadgame| JAVASCRIPT:document.title='x'"},
        RefusedCase{"Data",
                    "client://loadgame|data:text/html,<title>x</title>"},
        RefusedCase{"About", "client://loadgame|about:blank"},
        RefusedCase{"Empty", "client://loadgame|"},
        RefusedCase{"OnlyTheMarker", "lient://loadgame|"},
        RefusedCase{"MarkerTwice", "client://loadgame|" + HandOff("")},
        RefusedCase{"NoHost", "client://loadgame|http://?game"},
        RefusedCase{"OpenModeOnABlankPage", "about:blank?openmode=1"}),
    [](const auto& info) { return std::string(info.param.name); });

using ClientStaysInTheLauncherTest = HandOffFixture;

// The marker in another letter case is no marker: an ordinary address goes
// ahead in the launcher, and one the engine cannot load shows its error page
// there.
TEST_F(ClientStaysInTheLauncherTest, MarkerInAnotherLetterCase) {
  constexpr std::uint32_t kPageColour = 0xaa3322;
  // Covered by an element of its own colour: the launcher gives every page's
  // body its own background.
  server_.Page("/page", WholePage("<div class=all style='background:#aa3322'>"
                                  "</div>"));
  std::optional<Client> client;
  const std::string launcher =
      ClickLogInPage(client, WholePageLink("/page?next=Client://LoadGame|x"));
  ASSERT_TRUE(WaitForRequest("/page"));
  EXPECT_EQ(server_.LastRequestTo("/page")->query, "next=Client://LoadGame|x");
  EXPECT_TRUE(ShowsPageColour(launcher, kPageColour));
  ExpectLauncherOnlyThenExit(*client, launcher);
}

TEST_F(ClientStaysInTheLauncherTest, HandOffAddressInAnotherLetterCase) {
  std::optional<Client> client;
  const std::string launcher = ClickLogInPage(
      client, WholePageLink("CLIENT://LOADGAME|" + std::string(kGame)));
  EXPECT_TRUE(ShowsErrorPage(launcher));
  ExpectLauncherOnlyThenExit(*client, launcher);
  EXPECT_TRUE(server_.RequestsTo("/game").empty());
}

// The engine refuses a server's redirect to a hand-off address before the
// launcher hears of it: the launcher shows the browser's error page.
TEST_F(ClientStaysInTheLauncherTest, ServerRedirectToAHandOffAddress) {
  PageResponse redirect;
  redirect.status = 302;
  redirect.headers = {{"Location", HandOff("?from=redirect")}};
  server_.Route("/redirect", redirect);
  std::optional<Client> client;
  const std::string launcher =
      ClickLogInPage(client, WholePageLink("/redirect"));
  ASSERT_TRUE(WaitForRequest("/redirect"));
  EXPECT_TRUE(ShowsErrorPage(launcher));
  ExpectLauncherOnlyThenExit(*client, launcher);
  EXPECT_TRUE(server_.RequestsTo("/game").empty());
}

// A script cannot assign a hand-off address to `location`: the page gets a
// SyntaxError and handles it itself; the launcher stays usable, and the
// page's link then hands off.
TEST_F(ClientStaysInTheLauncherTest, ScriptAssigningAHandOffAddress) {
  const std::string page =
      WholePage("<button class=all onclick=\"try { location.href = '" +
                HandOff("?from=script") +
                "'; } catch (e) {"
                " fetch('/script-error?' + e.name);"
                " document.body.innerHTML = '<a class=all href=\\'" +
                HandOff("?from=link") + "\\'></a>'; }\"></button>");
  std::optional<Client> client;
  const std::string launcher = ClickLogInPage(client, page);
  // The page reports the error only after the assignment has failed.
  ASSERT_TRUE(WaitForRequest("/script-error"));
  EXPECT_EQ(server_.LastRequestTo("/script-error")->query, "SyntaxError");
  EXPECT_TRUE(desktop::IsVisible(launcher));

  ClickPage(launcher);
  ASSERT_TRUE(WaitForRequest("/game"));
  EXPECT_EQ(server_.LastRequestTo("/game")->query, "from=link");
  ExpectGameShownThenExit(*client, launcher);
  EXPECT_EQ(server_.RequestsTo("/game").size(), 1u);
}

// A log-in page in a text encoding of its own, or a form that names one:
// the game gets the bytes the page's own form sends.
struct CharsetCase {
  const char* name;
  // The page's encoding, as its Content-Type names it.
  const char* page_charset;
  // The form's accept-charset, if it has one.
  const char* accept_charset;
  const char* enctype;
  // The form's fields, as HTML; a character the page's encoding cannot hold
  // is written as a character reference.
  const char* fields;
  // What the engine sends, where the case shows it.
  const char* body;
};

void PrintTo(const CharsetCase& c, std::ostream* os) {
  *os << c.name;
}

class ClientFormCharsetTest : public HandOffFixture,
                              public testing::WithParamInterface<CharsetCase> {
 protected:
  // The case's log-in page with its form posting to `action`, in the page's
  // encoding.
  std::string Page(const std::string& action) const {
    const CharsetCase& c = GetParam();
    std::string form = "<form method=post enctype=\"" + std::string(c.enctype) +
                       "\" action=\"" + browser::HtmlEscape(action) + "\"";
    if (*c.accept_charset) {
      form += std::string(" accept-charset=\"") + c.accept_charset + "\"";
    }
    form += std::string(">") + c.fields + "<button class=all></button></form>";
    const std::string html = WholePage(form);
    gsize written = 0;
    g_autofree char* bytes =
        g_convert(html.data(), static_cast<gssize>(html.size()), c.page_charset,
                  "UTF-8", nullptr, &written, nullptr);
    EXPECT_TRUE(bytes) << c.page_charset;
    return bytes ? std::string(bytes, written) : "";
  }

  // Clicks the case's log-in page, its form posting to `action`; the
  // request that reaches `path`.
  std::optional<ServedRequest> Post(std::optional<Client>& client,
                                    const std::string& action,
                                    const std::string& path) {
    const std::string launcher = ClickLogInPage(
        client, Page(action),
        std::string("text/html; charset=") + GetParam().page_charset);
    launcher_ = launcher;
    if (!WaitForRequest(path)) {
      return std::nullopt;
    }
    return server_.LastRequestTo(path);
  }

  // The body with the multipart boundary, which the engine picks at random,
  // named alike.
  static std::string WithoutBoundary(const ServedRequest& request) {
    const std::string type = request.Header("Content-Type").value_or("");
    const std::size_t at = type.find("boundary=");
    std::string body = request.body;
    if (at == std::string::npos) {
      return body;
    }
    const std::string boundary = type.substr(at + 9);
    for (std::size_t found = body.find(boundary); found != std::string::npos;
         found = body.find(boundary, found)) {
      body.replace(found, boundary.size(), "BOUNDARY");
    }
    return body;
  }

  std::string launcher_;
};

TEST_P(ClientFormCharsetTest, GameGetsTheBytesThePagesFormSends) {
  server_.Page("/plain", "<title>Plain</title>");
  // The same form posted to an ordinary address: what the engine itself
  // sends for it.
  std::optional<Client> client;
  const std::optional<ServedRequest> plain = Post(client, "/plain", "/plain");
  ASSERT_TRUE(plain);
  if (*GetParam().body) {
    EXPECT_EQ(plain->body, GetParam().body);
  }
  desktop::ClickAt(launcher_, kCloseX, kCloseY);
  ASSERT_EQ(client->WaitForExit(), 0);

  client.reset();
  const std::optional<ServedRequest> game =
      Post(client, HandOff("?charset"), "/game");
  ASSERT_TRUE(game);
  EXPECT_EQ(game->method, "POST");
  EXPECT_EQ(WithoutBoundary(*game), WithoutBoundary(*plain));
  EXPECT_EQ(game->Header("Content-Type").value_or("").substr(0, 20),
            plain->Header("Content-Type").value_or("").substr(0, 20));
  ExpectGameShownThenExit(*client, launcher_);
}

constexpr char kChineseFields[] =
    "<input type=hidden name=user value='玩家一'>"
    "<input type=hidden name=server value='一区'>"
    "<input type=hidden name=note value='玩&#128512;'>";

INSTANTIATE_TEST_SUITE_P(
    Encodings,
    ClientFormCharsetTest,
    testing::Values(
        CharsetCase{"GbkPage", "gbk", "", "application/x-www-form-urlencoded",
                    kChineseFields,
                    "user=%CD%E6%BC%D2%D2%BB&server=%D2%BB%C7%F8"
                    "&note=%CD%E6%26%23128512%3B"},
        CharsetCase{"GbkPageMultipart", "gbk", "", "multipart/form-data",
                    kChineseFields, ""},
        CharsetCase{"Big5PagePlainText", "big5", "", "text/plain",
                    "<input type=hidden name=user value='玩家一'>"
                    "<input type=hidden name=server value='一區'>",
                    ""},
        CharsetCase{"AcceptCharsetOnAUtf8Page", "utf-8", "big5",
                    "application/x-www-form-urlencoded",
                    "<input type=hidden name=server value='一區'>", ""},
        CharsetCase{"UnknownAcceptCharsetOnAGbkPage", "gbk", "no-such-charset",
                    "application/x-www-form-urlencoded", kChineseFields, ""},
        CharsetCase{"Utf8Page", "utf-8", "",
                    "application/x-www-form-urlencoded", kChineseFields,
                    "user=%E7%8E%A9%E5%AE%B6%E4%B8%80&server=%E4%B8%80%E5%8C%BA"
                    "&note=%E7%8E%A9%F0%9F%98%80"}),
    [](const testing::TestParamInfo<CharsetCase>& info) {
      return std::string(info.param.name);
    });

}  // namespace
}  // namespace e2e
