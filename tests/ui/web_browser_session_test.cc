// One session for every view, kept across runs, in a folder private to the
// player.
#include "browser/web_browser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glib/gstdio.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "tests/support/browser_host.h"
#include "tests/support/main_loop.h"
#include "tests/support/page_server.h"

namespace {

using test_support::BrowserHost;
using test_support::HtmlPage;
using test_support::PageResponse;
using test_support::PageServer;
using test_support::RunUntil;
using test_support::ServedRequest;
using testing::HasSubstr;

class WebBrowserSessionTest : public testing::Test {
 protected:
  PageServer server_;
};

// One session for every view: a cookie set in one window is sent by the
// other.
TEST_F(WebBrowserSessionTest, ViewsShareCookies) {
  PageResponse login;
  login.body = HtmlPage("Logged in", "");
  login.headers = {{"Set-Cookie", "sid=shared1; Path=/"}};
  server_.Route("/login", login);
  server_.Page("/game", HtmlPage("Game", ""));
  BrowserHost launcher;
  BrowserHost game;
  ASSERT_TRUE(launcher.Load(server_.Url("/login")));
  ASSERT_TRUE(game.Load(server_.Url("/game")));
  EXPECT_THAT(server_.LastRequestTo("/game")->Header("Cookie").value_or(""),
              HasSubstr("sid=shared1"));
}

// Runs the probe program that loads `url` in a fresh process with the given
// profile folders; returns its exit status.
int RunProbe(const std::string& profile, const std::string& url) {
  g_autofree char* self = g_file_read_link("/proc/self/exe", nullptr);
  g_autofree char* dir = g_path_get_dirname(self);
  const std::string probe = std::string(dir) + "/support/web_cookie_probe";
  gchar** env = g_get_environ();
  env =
      g_environ_setenv(env, "XDG_DATA_HOME", (profile + "/data").c_str(), TRUE);
  env = g_environ_setenv(env, "XDG_CACHE_HOME", (profile + "/cache").c_str(),
                         TRUE);
  const gchar* argv[] = {probe.c_str(), url.c_str(), nullptr};
  gint status = -1;
  g_autoptr(GError) error = nullptr;
  // The probe's page comes from this process's server, so the loop must run
  // while the probe does.
  GPid pid = 0;
  bool spawned =
      g_spawn_async(nullptr, const_cast<gchar**>(argv), env,
                    G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr, &pid, &error);
  g_strfreev(env);
  if (!spawned) {
    ADD_FAILURE() << error->message;
    return -1;
  }
  struct Exit {
    bool done = false;
    gint status = -1;
  };
  // Shared with the watch, which may outlive this call if the probe hangs.
  auto exit = std::make_shared<Exit>();
  g_child_watch_add_full(
      G_PRIORITY_DEFAULT, pid,
      [](GPid child, gint child_status, gpointer data) {
        auto& exit = *static_cast<std::shared_ptr<Exit>*>(data);
        exit->done = true;
        exit->status = child_status;
        g_spawn_close_pid(child);
      },
      new std::shared_ptr<Exit>(exit),
      [](gpointer data) { delete static_cast<std::shared_ptr<Exit>*>(data); });
  EXPECT_TRUE(RunUntil([&] { return exit->done; }, 60000));
  status = exit->status;
  return g_spawn_check_wait_status(status, nullptr) ? 0 : 1;
}

TEST_F(WebBrowserSessionTest, PersistentCookieSurvivesARestart) {
  PageResponse set;
  set.body = HtmlPage("Set", "");
  set.headers = {{"Set-Cookie", "keep=forever; Path=/; Max-Age=86400"},
                 {"Set-Cookie", "session=gone; Path=/"}};
  server_.Route("/set", set);
  server_.Page("/check", HtmlPage("Check", ""));
  char pattern[] = "/tmp/zerikath-probe-XXXXXX";
  const std::string profile = g_mkdtemp(pattern);

  ASSERT_EQ(RunProbe(profile, server_.Url("/set")), 0);
  ASSERT_EQ(RunProbe(profile, server_.Url("/check")), 0);
  const std::optional<ServedRequest> check = server_.LastRequestTo("/check");
  ASSERT_TRUE(check);
  const std::string cookies = check->Header("Cookie").value_or("");
  EXPECT_THAT(cookies, HasSubstr("keep=forever"));
  EXPECT_THAT(cookies, testing::Not(HasSubstr("session=gone")));

  // The profile is the player's alone.
  GStatBuf info;
  ASSERT_EQ(g_stat((profile + "/data/zerikath").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  ASSERT_EQ(g_stat((profile + "/cache/zerikath").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  std::error_code ignored;
  std::filesystem::remove_all(profile, ignored);
}

}  // namespace
