// Screenshots saved on a real file system: the names they take, and what
// they never do to a file already there.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <latch>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <glib.h>

#include "game/screenshot_file.h"
#include "tests/support/file_overrides.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// 2026-12-15 01:30:05 UTC.
constexpr std::time_t kTaken = 1797298205;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// What a folder holds: each name with its contents, or "->" and the target
// of a symbolic link, or "(folder)".
std::map<std::string, std::string> Contents(const std::string& folder) {
  std::map<std::string, std::string> contents;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename();
    if (entry.is_symlink()) {
      contents[name] = "->" + fs::read_symlink(entry.path()).string();
    } else if (entry.is_directory()) {
      contents[name] = "(folder)";
    } else {
      contents[name] = ReadFile(entry.path());
    }
  }
  return contents;
}

// The `attempt`th name for kTaken, as the local time of the test has it.
std::string NameFor(int attempt) {
  std::tm local = {};
  localtime_r(&kTaken, &local);
  return ScreenshotName(local, attempt);
}

class ScreenshotFileTest : public testing::Test {
 protected:
  ScreenshotFileTest() {
    static int serial = 0;
    pictures_ =
        std::string(g_get_home_dir()) + "/Pictures-" + std::to_string(++serial);
    folder_ = pictures_ + "/Zerikath";
  }

  std::string pictures_;
  std::string folder_;
};

TEST_F(ScreenshotFileTest, SavesInTheFolderMadeIfMissing) {
  ASSERT_FALSE(fs::exists(pictures_));
  const SavedScreenshot saved = SaveScreenshot(folder_, "picture", kTaken);
  EXPECT_EQ(saved.error, "");
  EXPECT_EQ(saved.path, folder_ + "/" + NameFor(1));
  // Nothing else is left there, no hidden file either.
  EXPECT_EQ(Contents(folder_),
            (std::map<std::string, std::string>{{NameFor(1), "picture"}}));
  // Readable as the user's other pictures are.
  const fs::perms mode = fs::status(saved.path).permissions();
  EXPECT_NE(mode & fs::perms::owner_read, fs::perms::none);
  EXPECT_NE(mode & fs::perms::owner_write, fs::perms::none);
}

TEST_F(ScreenshotFileTest, ShotsInOneSecondTakeTheNextNames) {
  for (const char* picture : {"first", "second", "third"}) {
    EXPECT_EQ(SaveScreenshot(folder_, picture, kTaken).error, "");
  }
  EXPECT_EQ(Contents(folder_), (std::map<std::string, std::string>{
                                   {NameFor(1), "first"},
                                   {NameFor(2), "second"},
                                   {NameFor(3), "third"},
                               }));
}

// Whatever has a name already keeps it: a file, a link that leads nowhere
// (nothing is made where it points), a folder.
TEST_F(ScreenshotFileTest, ANameTakenIsNeverReplaced) {
  fs::create_directories(folder_);
  std::ofstream(folder_ + "/" + NameFor(1)) << "the player's own";
  fs::create_symlink(pictures_ + "/elsewhere", folder_ + "/" + NameFor(2));
  fs::create_directory(folder_ + "/" + NameFor(3));
  const SavedScreenshot saved = SaveScreenshot(folder_, "new", kTaken);
  EXPECT_EQ(saved.path, folder_ + "/" + NameFor(4));
  EXPECT_EQ(Contents(folder_),
            (std::map<std::string, std::string>{
                {NameFor(1), "the player's own"},
                {NameFor(2), "->" + pictures_ + "/elsewhere"},
                {NameFor(3), "(folder)"},
                {NameFor(4), "new"},
            }));
  EXPECT_FALSE(fs::exists(pictures_ + "/elsewhere"));
}

// Clients of several profiles saving in the same second: no picture
// replaces another, however their saves interleave.
TEST_F(ScreenshotFileTest, SavesAtOnceKeepEveryPicture) {
  constexpr int kSavers = 12;
  std::latch start(kSavers);
  std::vector<SavedScreenshot> saved(kSavers);
  std::vector<std::thread> savers;
  for (int i = 0; i < kSavers; ++i) {
    savers.emplace_back([&, i] {
      start.arrive_and_wait();
      saved[i] =
          SaveScreenshot(folder_, "picture " + std::to_string(i), kTaken);
    });
  }
  for (std::thread& saver : savers) {
    saver.join();
  }
  std::map<std::string, std::string> expected;
  for (int i = 0; i < kSavers; ++i) {
    EXPECT_EQ(saved[i].error, "") << i;
    expected[fs::path(saved[i].path).filename()] =
        "picture " + std::to_string(i);
  }
  EXPECT_EQ(Contents(folder_), expected);
  for (int attempt = 1; attempt <= kSavers; ++attempt) {
    EXPECT_TRUE(expected.contains(NameFor(attempt))) << attempt;
  }
}

// Nothing is saved, nothing left behind, and the system says why.
TEST_F(ScreenshotFileTest, AFolderThatCannotBeWrittenGetsNothing) {
  fs::create_directories(folder_);
  fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
  test_support::DropFileOverrides();
  const SavedScreenshot saved = SaveScreenshot(folder_, "picture", kTaken);
  test_support::RestoreFileOverrides();
  EXPECT_EQ(saved.path, "");
  EXPECT_EQ(saved.error, "Permission denied");
  EXPECT_TRUE(Contents(folder_).empty());

  // Where the folder should be there is a file.
  std::ofstream(pictures_ + "/file") << "not a folder";
  const SavedScreenshot under_file =
      SaveScreenshot(pictures_ + "/file/Zerikath", "picture", kTaken);
  EXPECT_EQ(under_file.path, "");
  EXPECT_EQ(under_file.error, "Not a directory");
}

// A write that fails part of the way, as on a full disk: the part written
// goes again.
TEST_F(ScreenshotFileTest, APictureNotWrittenInFullLeavesNothing) {
  fs::create_directories(folder_);
  // Past the limit a write fails with EFBIG rather than ending the process.
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit old_limit = {};
  getrlimit(RLIMIT_FSIZE, &old_limit);
  rlimit small = old_limit;
  small.rlim_cur = 4096;
  setrlimit(RLIMIT_FSIZE, &small);
  const SavedScreenshot saved =
      SaveScreenshot(folder_, std::string(10000, 'p'), kTaken);
  setrlimit(RLIMIT_FSIZE, &old_limit);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_EQ(saved.path, "");
  EXPECT_EQ(saved.error, "File too large");
  EXPECT_TRUE(Contents(folder_).empty());
}

}  // namespace
}  // namespace game
