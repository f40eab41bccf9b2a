// Screenshots of the game for real: F12 and the game menu in the game window
// on the test's X screen, the picture from the real engine, the files on a
// real file system, the notifications on the test's session bus.
#include <gtest/gtest.h>

#include <glib.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/file_overrides.h"
#include "tests/support/notification_server.h"
#include "tests/support/screen_colours.h"
#include "tests/ui/game_play_fixture.h"

namespace game_test {
namespace {

namespace fs = std::filesystem;
using test_support::Notification;

constexpr std::uint32_t kCanvasColour = 0xd02010;
constexpr std::uint32_t kBoxColour = 0x10c040;

// A game page of three colours: the background, a canvas drawn at the top
// left and a box at the bottom right; it records the keys it gets.
constexpr char kPicturePage[] = R"(<!DOCTYPE html>
<html><head><title>Game %d</title></head>
<body style="margin:0;background:#123456">
<canvas id="canvas" width="200" height="100"
        style="position:absolute;left:0;top:0"></canvas>
<div style="position:absolute;right:0;bottom:0;width:160px;height:80px;
            background:#10c040"></div>
<script>
const context = document.getElementById('canvas').getContext('2d');
context.fillStyle = '#d02010';
context.fillRect(0, 0, 200, 100);
window.keys = [];
addEventListener('keydown', e => keys.push(e.key));
</script></body></html>)";

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The files in `folder` and what each holds; none when it does not exist.
std::map<std::string, std::string> FilesIn(const std::string& folder) {
  std::map<std::string, std::string> files;
  std::error_code missing;
  for (const auto& entry : fs::directory_iterator(folder, missing)) {
    files[entry.path().filename()] = ReadFile(entry.path());
  }
  return files;
}

// The local time as a screenshot's name has it: "20261215-093005".
std::string Stamp(std::time_t time) {
  std::tm local = {};
  localtime_r(&time, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return stamp;
}

class GameScreenshotTest : public GameKeysTest {
 protected:
  GameScreenshotTest()
      : pictures_(std::string(g_get_home_dir()) + "/Pictures/Zerikath") {
    ServeAsGame(kPicturePage);
  }

  void TearDown() override {
    GameKeysTest::TearDown();
    std::error_code ignored;
    fs::remove_all(std::string(g_get_home_dir()) + "/Pictures", ignored);
  }

  // Waits until `folder` holds `count` files, and returns them.
  std::map<std::string, std::string> WaitForFiles(const std::string& folder,
                                                  size_t count) {
    EXPECT_TRUE(
        Eventually([&] { return FilesIn(folder).size(); }, testing::Eq(count)))
        << folder;
    return FilesIn(folder);
  }

  // Waits until the stand-in server has been asked for `count`
  // notifications, and returns them.
  std::vector<Notification> WaitForNotifications(size_t count) {
    EXPECT_TRUE(Eventually([&] { return notifications_->Notifications(); },
                           testing::SizeIs(count)));
    return notifications_->Notifications();
  }

  // Checks that `png` is a picture of what the view shows, in device pixels.
  void ExpectPictureOfThePage(const std::string& png) {
    g_autoptr(GdkPixbufLoader) loader =
        gdk_pixbuf_loader_new_with_type("png", nullptr);
    ASSERT_TRUE(gdk_pixbuf_loader_write(
        loader, reinterpret_cast<const guchar*>(png.data()), png.size(),
        nullptr));
    ASSERT_TRUE(gdk_pixbuf_loader_close(loader, nullptr));
    GdkPixbuf* picture = gdk_pixbuf_loader_get_pixbuf(loader);
    const Rect view = ScreenRect(View());
    ASSERT_EQ(gdk_pixbuf_get_width(picture), view.width);
    ASSERT_EQ(gdk_pixbuf_get_height(picture), view.height);
    using test_support::PixelAt;
    EXPECT_EQ(PixelAt(picture, 100, 50), kCanvasColour);
    EXPECT_EQ(PixelAt(picture, view.width - 80, view.height - 40), kBoxColour);
    EXPECT_EQ(PixelAt(picture, view.width / 2, view.height / 2), kPageColor);
    // The edges are the page's too.
    EXPECT_EQ(PixelAt(picture, 0, 0), kCanvasColour);
    EXPECT_EQ(PixelAt(picture, view.width - 1, view.height - 1), kBoxColour);
  }

  std::string pictures_;
  std::optional<test_support::NotificationServer> notifications_{std::in_place};
};

// F12 saves what the game shows as a PNG picture named for the moment, in
// Pictures/Zerikath of the home folder, made for it, also where no
// notification server runs; F12 never reaches the page. "截图" in the game
// menu does the same, into the pictures folder the player's folders name,
// and a notification says where it went.
TEST_F(GameScreenshotTest, F12AndTheMenuSaveWhatTheGameShows) {
  notifications_.reset();
  StartGame();
  const std::time_t before = std::time(nullptr);
  Xdotool("key F12");
  const auto first = WaitForFiles(pictures_, 1);
  const std::time_t after = std::time(nullptr);
  ASSERT_EQ(first.size(), 1u);
  const std::string name = first.begin()->first;
  std::smatch stamp;
  ASSERT_TRUE(std::regex_match(name, stamp,
                               std::regex(R"(zerikath-(\d{8}-\d{6})\.png)")))
      << name;
  EXPECT_GE(stamp[1].str(), Stamp(before));
  EXPECT_LE(stamp[1].str(), Stamp(after));
  ExpectPictureOfThePage(first.begin()->second);
  Xdotool("key z");
  EXPECT_TRUE(Eventually([&] { return Keys(); }, testing::Eq("z")));

  notifications_.emplace();

  const std::string own = std::string(g_get_home_dir()) + "/Bilder";
  fs::create_directories(own);
  std::ofstream(std::string(g_get_user_config_dir()) + "/user-dirs.dirs")
      << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  g_reload_user_special_dirs_cache();
  OpenGameMenu();
  Choose(form_->PopupMenu1, form_->N10);
  const auto second = WaitForFiles(own + "/Zerikath", 1);
  ASSERT_EQ(second.size(), 1u);
  ExpectPictureOfThePage(second.begin()->second);
  EXPECT_EQ(WaitForNotifications(1),
            (std::vector<Notification>{
                {"Zerikath", "Screenshot saved",
                 own + "/Zerikath/" + second.begin()->first}}));
  EXPECT_EQ(FilesIn(pictures_).size(), 1u);
  fs::remove(std::string(g_get_user_config_dir()) + "/user-dirs.dirs");
  g_reload_user_special_dirs_cache();
  fs::remove_all(own);
}

// Two shots in one second both stay, and a file that has a shot's name
// already, the player's own or another client's, is never replaced.
TEST_F(GameScreenshotTest, ShotsNeverReplaceAFile) {
  StartGame();
  // Every name the next minute's shots would take first is taken.
  const std::time_t now = std::time(nullptr);
  std::map<std::string, std::string> taken;
  fs::create_directories(pictures_);
  for (std::time_t second = now; second < now + 60; ++second) {
    const std::string name = "zerikath-" + Stamp(second) + ".png";
    taken[name] = "the player's own " + name;
    std::ofstream(pictures_ + "/" + name) << taken[name];
  }
  Xdotool("key F12 F12");
  auto files = WaitForFiles(pictures_, taken.size() + 2);
  std::set<std::string> shots;
  for (const auto& [name, contents] : files) {
    if (taken.contains(name)) {
      EXPECT_TRUE(contents == taken[name]) << name << " was replaced";
      continue;
    }
    EXPECT_TRUE(
        std::regex_match(name, std::regex(R"(zerikath-\d{8}-\d{6}-[23]\.png)")))
        << name;
    ExpectPictureOfThePage(contents);
    shots.insert(pictures_ + "/" + name);
  }
  EXPECT_EQ(shots.size(), 2u);
  std::set<std::string> told;
  for (const Notification& notification : WaitForNotifications(2)) {
    EXPECT_EQ(notification.summary, "Screenshot saved");
    told.insert(notification.body);
  }
  EXPECT_EQ(told, shots);
}

// Where the player cannot write, nothing is saved, nothing is left behind,
// the notification says why as the system does, and the game goes on.
TEST_F(GameScreenshotTest, AFolderThatCannotBeWrittenGetsNoFile) {
  StartGame();
  fs::create_directories(pictures_);
  fs::permissions(pictures_, fs::perms::owner_read | fs::perms::owner_exec);
  // The file is written on this thread, as the player's own account.
  test_support::DropFileOverrides();
  Xdotool("key F12");
  const std::vector<Notification> told = WaitForNotifications(1);
  test_support::RestoreFileOverrides();
  EXPECT_EQ(told,
            (std::vector<Notification>{
                {"Zerikath", "Screenshot not saved", "Permission denied"}}));
  EXPECT_TRUE(FilesIn(pictures_).empty());
  Xdotool("key z");
  EXPECT_TRUE(Eventually([&] { return Keys(); }, testing::Eq("z")));
  EXPECT_TRUE(Shown());
}

}  // namespace
}  // namespace game_test
