// The demo portal over real HTTP on 127.0.0.1: in the test's own process,
// as the benchmarks embed it, and as the program `make run` starts.
#include "demo/demo_portal.h"

#include <gtest/gtest.h>
#include <libsoup/soup.h>
#include <sys/types.h>

#include <cerrno>
#include <csignal>
#include <optional>
#include <string>
#include <vector>

#include "channels/channel_table.h"
#include "demo/demo_channel_table.h"
#include "tests/support/child_process.h"
#include "tests/support/main_loop.h"

namespace demo {
namespace {

using local_http::HeaderList;
using test_support::ChildProcess;
using test_support::RunUntil;

// What the tests look at in a reply. The defaults stand where nothing came back: a request that
// fails outright leaves status 0 and an empty body, so a check for 200 fails there instead of
// crashing.
struct Reply {
  int status = 0;
  std::string content_type;
  std::string body;
};

// Sends one request as a browser would, without a cookie jar, and waits for
// the whole reply while the main loop serves it.
Reply Fetch(const std::string& url,
            const HeaderList& headers = {},
            const std::string& content_type = "",
            const std::string& body = "") {
  // Straight to 127.0.0.1: no proxy, whatever the machine's settings.
  g_autoptr(SoupSession) session =
      soup_session_new_with_options("proxy-resolver", nullptr, nullptr);
  // The content type picks the method: without one the request is a GET and `body` is ignored,
  // with one it is a POST that carries `body`.
  g_autoptr(SoupMessage) message =
      soup_message_new(content_type.empty() ? "GET" : "POST", url.c_str());
  for (const auto& [name, value] : headers) {
    soup_message_headers_append(soup_message_get_request_headers(message),
                                name.c_str(), value.c_str());
  }
  if (!content_type.empty()) {
    // g_bytes_new copies the text, so the request does not depend on how long `body` lives.
    g_autoptr(GBytes) bytes = g_bytes_new(body.data(), body.size());
    soup_message_set_request_body_from_bytes(message, content_type.c_str(),
                                             bytes);
  }
  // Shared between this frame and the completion callback below. `done` is kept apart from `bytes`
  // because a failed request ends with `bytes` still null, and the wait must end then too.
  struct Pending {
    bool done = false;
    GBytes* bytes = nullptr;
  } pending;
  soup_session_send_and_read_async(
      session, message, G_PRIORITY_DEFAULT, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        auto* pending = static_cast<Pending*>(data);
        pending->bytes = soup_session_send_and_read_finish(SOUP_SESSION(source),
                                                           result, nullptr);
        pending->done = true;
      },
      &pending);
  EXPECT_TRUE(RunUntil([&] { return pending.done; })) << url;
  Reply reply;
  reply.status = static_cast<int>(soup_message_get_status(message));
  // libsoup hands back the bare media type, so a header of "text/html; charset=utf-8" compares
  // equal to "text/html". It gives null when the reply has no such header, and `content_type` then
  // stays empty.
  if (const char* type = soup_message_headers_get_content_type(
          soup_message_get_response_headers(message), nullptr)) {
    reply.content_type = type;
  }
  if (pending.bytes) {
    gsize size = 0;
    const auto* data =
        static_cast<const char*>(g_bytes_get_data(pending.bytes, &size));
    // GBytes may give a null pointer for empty data, which must not be handed to assign, hence the
    // empty text in its place.
    reply.body.assign(data ? data : "", size);
    g_bytes_unref(pending.bytes);
  }
  return reply;
}

// The text between "<b id="player">" and "</b>" of a game page.
std::string Greeting(const std::string& page) {
  const std::string open = "<b id=\"player\">";
  const std::size_t start = page.find(open);
  if (start == std::string::npos) {
    return "(no greeting)";
  }
  // The search starts at the opening tag, so a closing tag earlier in the page is passed over. For
  // the name Ayla the opening tag is 15 characters long and the closing one begins at start + 19,
  // which leaves 19 - 15 = 4 characters to copy.
  const std::size_t end = page.find("</b>", start);
  return page.substr(start + open.size(), end - start - open.size());
}

TEST(DemoPortalTest, ServesEveryPageOfTheSite) {
  // Port 0 asks for a free port, so tests can run beside a portal that is already up. Addresses
  // therefore have to come from portal.Url().
  DemoPortal portal(0);
  struct Case {
    std::string path;
    std::string content_type;
    // The page's name in its body's data-page, for HTML pages.
    std::string page;
  };
  // The root path and the log-in path are both expected to give the log-in page. The last four
  // rows are not HTML, so their page name is empty and the checks on page markup are skipped for
  // them.
  const Case cases[] = {
      {"/", "text/html", "login"},
      {kLoginPath, "text/html", "login"},
      {kGamePath, "text/html", "game"},
      {kSitePath, "text/html", "site"},
      {kRechargePath, "text/html", "recharge"},
      {kServicePath, "text/html", "service"},
      {kForumPath, "text/html", "forum"},
      {"/portal.css", "text/css", ""},
      {"/portal.js", "text/javascript", ""},
      {"/game.js", "text/javascript", ""},
      {"/emblem.svg", "image/svg+xml", ""},
  };
  for (const Case& c : cases) {
    const Reply reply = Fetch(portal.Url(c.path));
    EXPECT_EQ(reply.status, 200) << c.path;
    EXPECT_EQ(reply.content_type, c.content_type) << c.path;
    EXPECT_FALSE(reply.body.empty()) << c.path;
    if (!c.page.empty()) {
      EXPECT_NE(reply.body.find("data-page=\"" + c.page + "\""),
                std::string::npos)
          << c.path;
      // Every page reports its load event, and none shows a placeholder.
      EXPECT_NE(reply.body.find("<script src=\"/portal.js\""),
                std::string::npos)
          << c.path;
      EXPECT_EQ(reply.body.find("{{"), std::string::npos) << c.path;
    }
  }
  // A beacon is answered with 204, success without a body, as there is nothing to show for it.
  EXPECT_EQ(Fetch(portal.Url("/beacon?page=login&event=load")).status, 204);
  // An unknown path must not fall back to the log-in page as the root path does.
  EXPECT_EQ(Fetch(portal.Url("/no-such-page")).status, 404);
}

TEST(DemoPortalTest, LogInPageHandsOffToItsOwnGamePage) {
  DemoPortal portal(0);
  const std::string page = Fetch(portal.Url(kLoginPath)).body;
  // The hand-off address holds the portal's full address with the port it was really given, so the
  // page has to be filled in while the portal runs and cannot be fixed text.
  const std::string game = "client://loadgame|" + portal.Url(kGamePath);
  // The match spans a line break and eight spaces of indentation, so laying out the form
  // differently in the page breaks this check even if the form works the same.
  EXPECT_NE(page.find("method=\"post\"\n        action=\"" + game +
                      "?windowsize=max\">"),
            std::string::npos)
      << page;
  // The plain link goes to the game page without the window size: the closing quote must follow
  // the path directly, so a query added here would fail.
  EXPECT_NE(page.find("href=\"" + game + "\""), std::string::npos) << page;
}

TEST(DemoPortalTest, GamePageGreetsByThePostedNameElseTheCookie) {
  DemoPortal portal(0);
  constexpr char kForm[] = "application/x-www-form-urlencoded";
  struct Case {
    const char* label;
    HeaderList headers;
    std::string content_type;
    std::string body;
    std::string greeting;
  };
  // The rows cover where the name comes from and how it is decoded: a plus in the form and %20 in
  // the cookie both become a space, the form wins when both are sent, and guest is used when
  // neither is. In the markup rows the percent codes are decoded first and the result is then
  // escaped, so %3C ends up as the entity for a less-than sign and cannot open a tag.
  const Case cases[] = {
      {"nothing", {}, "", "", "guest"},
      {"form", {}, kForm, "player=Ayla+Storm", "Ayla Storm"},
      {"cookie", {{"Cookie", "zk_player=Bren%20Oak"}}, "", "", "Bren Oak"},
      {"form over cookie",
       {{"Cookie", "zk_player=Bren"}},
       kForm,
       "player=Ayla",
       "Ayla"},
      {"markup posted",
       {},
       kForm,
       "player=%3Cscript%3Ealert(1)%3C%2Fscript",
       "&lt;script&gt;alert(1)&lt;/script"},
      {"markup in the cookie",
       {{"Cookie", "zk_player=%22%3E%3Cimg%20src%3Dx%3E"}},
       "",
       "",
       "&quot;&gt;&lt;img src=x&gt;"},
  };
  for (const Case& c : cases) {
    const Reply reply =
        Fetch(portal.Url(kGamePath), c.headers, c.content_type, c.body);
    EXPECT_EQ(reply.status, 200) << c.label;
    EXPECT_EQ(Greeting(reply.body), c.greeting) << c.label;
  }
}

TEST(DemoPortalTest, KeepsEveryRequestWithItsArrivalTime) {
  DemoPortal portal(0);
  Fetch(portal.Url("/beacon?page=login&event=load"));
  // The game page names its player after the event.
  Fetch(portal.Url("/beacon?page=game&event=load&player=Ayla"));
  Fetch(portal.Url("/beacon?page=login&event=load"));
  Fetch(portal.Url("/beacon?page=login&event=unload"));
  // This event merely starts with "load", so it shows that the event's value is compared whole and
  // not by its beginning.
  Fetch(portal.Url("/beacon?page=login&event=loaded"));

  // RequestsTo counts by path whatever the query says, so the unload and loaded beacons are among
  // the five.
  ASSERT_EQ(portal.RequestsTo(kBeaconPath).size(), 5u);
  const auto login = portal.LoadEvents("login");
  const auto game = portal.LoadEvents("game");
  // Four beacons named the log-in page, but two of them were its load event; unload and loaded are
  // left out.
  ASSERT_EQ(login.size(), 2u);
  ASSERT_EQ(game.size(), 1u);
  // The beacons were sent one after another as login, game, login, so their times must not run
  // backwards. Equal times are allowed, since two requests may arrive within one tick of the
  // clock.
  EXPECT_LE(login[0], game[0]);
  EXPECT_LE(game[0], login[1]);
  EXPECT_TRUE(portal.LoadEvents("forum").empty());
}

// The demo client's table and the portal agree: channel 15 opens the
// portal's log-in page, and each link button one of its pages, by the
// pop-up script.
TEST(DemoPortalTest, DemoChannelOpensThePortalsPages) {
  const channels::ChannelTable& table = channels::DemoChannelTable();
  const channels::ChannelRow* row = table.Find(15);
  ASSERT_NE(row, nullptr);
  DemoPortal portal(0);
  // The table's addresses name the demo portal's fixed port, while the portal in this test has a
  // free one. The lambda below cuts this origin off and puts the remaining path on the running
  // portal's address.
  const std::string origin =
      "http://127.0.0.1:" + std::to_string(kDemoPortalPort);
  // The portal on a free port, as the demo table's addresses would reach
  // it on its own.
  const auto fetch_from_portal = [&](std::string_view address) {
    // The slash is part of the check but not of what is cut off, so the path passed on still
    // begins with it.
    EXPECT_TRUE(address.starts_with(origin + "/")) << address;
    return Fetch(portal.Url(std::string(address.substr(origin.size()))));
  };
  EXPECT_EQ(row->login, origin + kLoginPath);
  EXPECT_EQ(fetch_from_portal(row->login).status, 200);

  const struct {
    channels::LinkColumn column;
    const char* page;
  } links[] = {
      {channels::LinkColumn::kSite, "site"},
      {channels::LinkColumn::kRecharge, "recharge"},
      {channels::LinkColumn::kService, "service"},
      {channels::LinkColumn::kForum, "forum"},
  };
  for (const auto& link : links) {
    const std::optional<channels::LinkCell> cell =
        table.FindLink(15, link.column);
    // An assertion that ends the test, because the lines after it read through `cell`.
    ASSERT_TRUE(cell) << link.page;
    EXPECT_EQ(cell->method, channels::OpenMethod::kPopupScript) << link.page;
    const Reply reply = fetch_from_portal(cell->address);
    EXPECT_EQ(reply.status, 200) << link.page;
    EXPECT_NE(reply.body.find(std::string("data-page=\"") + link.page + "\""),
              std::string::npos)
        << link.page;
  }
}

// The program's first line names where it serves.
std::string ServedUrl(ChildProcess& portal) {
  constexpr char kBanner[] = "Zerikath demo portal: ";
  const std::optional<std::string> line = portal.WaitForLine(kBanner);
  // sizeof counts the terminating zero, so 1 is taken off: the banner is 22 characters, sizeof
  // gives 23, and the address starts 22 characters after the place where the banner was found.
  // Without a banner line the result is empty, which callers check before they fetch.
  return line ? line->substr(line->find(kBanner) + sizeof kBanner - 1) : "";
}

TEST(DemoPortalProgramTest, ServesAndLogsUntilStopped) {
  ChildProcess portal({ZERIKATH_DEMO_PORTAL, "--port", "0"});
  // With port 0 the address cannot be known beforehand, so it is read from the program's output.
  // Waiting for that line also keeps the first request from being sent too early.
  const std::string url = ServedUrl(portal);
  ASSERT_TRUE(url.starts_with("http://127.0.0.1:")) << url;
  EXPECT_TRUE(url.ends_with(kLoginPath)) << url;

  EXPECT_EQ(Fetch(url).status, 200);
  EXPECT_TRUE(portal.WaitForLine("GET /login"));
  portal.Signal(SIGTERM);
  // Status 0 shows that the program handled SIGTERM and ended by itself, and was not killed by the
  // signal.
  EXPECT_EQ(portal.WaitForExit(), 0);
}

TEST(DemoPortalProgramTest, EndsWithItsClientAndItsStatus) {
  // The client waits for a line on its input, then ends with status 3.
  ChildProcess portal({ZERIKATH_DEMO_PORTAL, "--port", "0", "--", "sh", "-c",
                       "read line; exit 3"});
  const std::string url = ServedUrl(portal);
  ASSERT_FALSE(url.empty());
  EXPECT_EQ(Fetch(url).status, 200);
  // End of input makes the shell's read return, so it goes on to exit 3, and the portal must pass
  // that status on as its own.
  portal.CloseInput();
  EXPECT_EQ(portal.WaitForExit(), 3);
}

TEST(DemoPortalProgramTest, StoppedItStopsItsClientFirst) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    ChildProcess portal({ZERIKATH_DEMO_PORTAL, "--port", "0", "--", "sh", "-c",
                         "echo client $$; read line"});
    ASSERT_FALSE(ServedUrl(portal).empty()) << signal;
    const std::optional<std::string> line = portal.WaitForLine("client ");
    ASSERT_TRUE(line) << signal;
    // The shell prints its own process id as $$. "client " is 7 characters, so "client 4321" gives
    // 4321.
    const pid_t client = std::stoi(line->substr(7));

    portal.Signal(signal);
    EXPECT_EQ(portal.WaitForExit(), 0) << signal;
    // The portal waited for its client: nothing of it is left, not even an
    // exit status to collect.
    EXPECT_EQ(kill(client, 0), -1) << signal;
    // Signal 0 delivers nothing and just asks whether the process exists. ESRCH means there is no
    // such process; another error such as EPERM would mean that it is still there.
    EXPECT_EQ(errno, ESRCH) << signal;
  }
}

TEST(DemoPortalProgramTest, BadStartsEndAtOnceWithoutAClient) {
  // Holds its port until the test ends, so the portal told to use the same one cannot bind it.
  local_http::Server taken(0);
  const std::string busy = std::to_string(taken.port());
  struct Case {
    std::vector<std::string> options;
    int status;
  };
  // Status 1 stands for a port that cannot be had, status 2 for a command line that cannot be
  // accepted. 65536 is the first number past the highest port, 65535.
  const Case cases[] = {
      {{"--port", busy}, 1},   {{"--port", "65536"}, 2},  {{"--port", "-1"}, 2},
      {{"--port", "http"}, 2}, {{"--no-such-option"}, 2},
  };
  for (const Case& c : cases) {
    std::vector<std::string> argv = {ZERIKATH_DEMO_PORTAL};
    argv.insert(argv.end(), c.options.begin(), c.options.end());
    // The same client follows the options in each row, so its output would show up if the portal
    // started it before it had its port or had checked its options.
    for (const char* client : {"--", "sh", "-c", "echo client started"}) {
      argv.push_back(client);
    }
    ChildProcess portal(argv);
    EXPECT_EQ(portal.WaitForExit(), c.status) << c.options.back();
    // Looked for after the exit, when the portal can no longer start anything.
    EXPECT_FALSE(portal.WaitForLine("client started")) << c.options.back();
  }
}

}  // namespace
}  // namespace demo
