// Desktop entries on a real file system, read back with GLib's desktop-entry
// parser and started with GLib's launcher, as a file manager would.
#include <gtest/gtest.h>

#include <gio/gio.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "launcher/desktop_shortcut.h"
#include "platform/desktop.h"
#include "platform/desktop_entry.h"
#include "platform/desktop_entry_text.h"
#include "tests/support/desktop_entry_launch.h"
#include "tests/support/file_overrides.h"
#include "tests/support/hermetic_home.h"

namespace {

namespace fs = std::filesystem;

// A file that is missing or cannot be opened reads as empty text, so a comparison with expected
// contents fails without a separate check.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Makes missing parent folders and replaces what the file held. The stream is a temporary that
// closes at the end of its statement, so the contents are written before the mode is set. The mode
// is set outright and does not depend on the umask; the default has no execute bit, so programs
// need owner_all.
void WriteFile(const std::string& path,
               const std::string& contents,
               fs::perms mode = fs::perms::owner_read |
                                fs::perms::owner_write) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << contents;
  fs::permissions(path, mode);
}

using test_support::FileNamesIn;
using test_support::NewFolderInHome;

// Returns a marker in brackets instead of failing, so a mismatch shows in the test output whether
// the file or the key was at fault. GLib undoes the escapes of the value, so callers compare with
// the plain text.
std::string EntryValue(const std::string& entry_path, const char* key) {
  g_autoptr(GKeyFile) entry = g_key_file_new();
  if (!g_key_file_load_from_file(entry, entry_path.c_str(), G_KEY_FILE_NONE,
                                 nullptr)) {
    return "(unreadable)";
  }
  g_autofree char* value = g_key_file_get_locale_string(
      entry, G_KEY_FILE_DESKTOP_GROUP, key, nullptr, nullptr);
  return value ? value : "(missing)";
}

// Starts the entry at `entry_path` as a file manager would and waits for the
// program to end.
void Launch(const std::string& entry_path) {
  const std::optional<GPid> pid = test_support::StartDesktopEntry(entry_path);
  ASSERT_TRUE(pid);
  int status = 0;
  // Waiting for the program to end means that what it writes is complete before the caller reads
  // it.
  ASSERT_EQ(waitpid(*pid, &status, 0), *pid);
}

// A program that writes down the path it was started by.
constexpr char kRecorder[] =
    "#!/bin/sh\nprintf '%s' \"$0\" > \"$ZERIKATH_LAUNCHED\"\n";

TEST(DesktopEntryLaunchTest, ExecStartsExactlyThatFile) {
  struct Case {
    std::string folder;
    std::string file;
  };
  // Folder and file names that an Exec line could get wrong: spaces at the edges and inside,
  // quotes, percent field codes, dollar signs and backticks, backslashes, text beyond ASCII, line
  // breaks and tabs, and shell operators. Each must reach the program unchanged.
  const Case cases[] = {
      {"plain", "zerikath"},       {"my games", "zerikath game"},
      {R"("quoted")", "it's"},     {"100%", "%u %f %%"},
      {"$HOME", "`id`"},           {R"(back\slash\)", R"(\n)"},
      {"桌面 目录", "游戏客户端"}, {"new\nline", "tab\tname"},
      {" edges ", " spaced "},     {";&|<>()*?~#=", "[group]"},
  };
  const std::string launched = std::string(g_get_home_dir()) + "/launched";
  // The recorder script learns from this variable where to write, as the started program inherits
  // the test's environment.
  g_setenv("ZERIKATH_LAUNCHED", launched.c_str(), TRUE);
  for (const Case& c : cases) {
    const std::string program = NewFolderInHome(c.folder) + "/" + c.file;
    WriteFile(program, kRecorder, fs::perms::owner_all);
    const auto text = platform::ApplicationEntryText(c.file, program, "icon");
    ASSERT_TRUE(text);
    const std::string entry = NewFolderInHome("entries") + "/test.desktop";
    WriteFile(entry, *text);
    // Without this, a program that did not start could pass on the record left by the case before
    // it.
    fs::remove(launched);

    Launch(entry);

    // For a script the kernel hands the interpreter the path that was executed, so $0 shows
    // exactly which file the Exec line led to.
    EXPECT_EQ(ReadFile(launched), program) << *text;
    // The name goes through its own escaping in the entry, so a tab or an edge space must survive
    // that as well.
    EXPECT_EQ(EntryValue(entry, "Name"), c.file) << *text;
  }
}

// Gives each test a desktop folder and, outside it, a program to make a shortcut for. A test that
// needs a second, empty desktop assigns a new folder to `desktop_`, and Entry() then follows it.
class DesktopShortcutTest : public testing::Test {
 protected:
  DesktopShortcutTest()
      : desktop_(NewFolderInHome("Desktop")),
        program_(NewFolderInHome("bin") + "/zerikath") {
    // The recorder stands in for the real program, so a shortcut can be started and the path it
    // used read back.
    WriteFile(program_, kRecorder, fs::perms::owner_all);
  }

  std::string Entry(const std::string& name) const {
    return desktop_ + "/" + name + ".desktop";
  }

  // Where the shortcut code keeps its own copy of the icon. It lies in the user's data folder and
  // not on the desktop, so it outlives a change of `desktop_`, and a test that cares about it has
  // to set its state first.
  static std::string IconCopy() {
    return std::string(g_get_user_data_dir()) + "/zerikath/zerikath.png";
  }

  std::string desktop_;
  std::string program_;
};

TEST_F(DesktopShortcutTest, MadeOnceAndThenLeftAsItIs) {
  ASSERT_TRUE(launcher::CreateDesktopShortcut(15, program_, desktop_));
  // The whole listing is compared, so a temporary file left beside the entry would fail too.
  EXPECT_EQ(FileNamesIn(desktop_), std::set<std::string>{"zerikath.desktop"});
  const std::string made = ReadFile(Entry("zerikath"));
  EXPECT_EQ(EntryValue(Entry("zerikath"), "Name"), "zerikath");
  // Masks out the owner's execute bit; a result other than none means that it is set.
  EXPECT_NE(fs::status(Entry("zerikath")).permissions() & fs::perms::owner_exec,
            fs::perms::none);
  const std::string launched = std::string(g_get_home_dir()) + "/launched";
  g_setenv("ZERIKATH_LAUNCHED", launched.c_str(), TRUE);
  fs::remove(launched);
  Launch(Entry("zerikath"));
  EXPECT_EQ(ReadFile(launched), program_);

  // False means that no entry was made. The bytes are compared with the first version as well,
  // since a rewrite could go unnoticed by the return value.
  EXPECT_FALSE(launcher::CreateDesktopShortcut(15, program_, desktop_));
  EXPECT_EQ(ReadFile(Entry("zerikath")), made);
  // Whatever the player made of it stays.
  WriteFile(Entry("zerikath"), "mine");
  EXPECT_FALSE(launcher::CreateDesktopShortcut(15, program_, desktop_));
  EXPECT_EQ(ReadFile(Entry("zerikath")), "mine");
}

TEST_F(DesktopShortcutTest, TwoStartsAtOnceMakeOneEntry) {
  // Counts the calls that report making the entry. It is atomic because eight threads may add to
  // it at once.
  std::atomic<int> made = 0;
  std::vector<std::thread> starts;
  for (int i = 0; i < 8; ++i) {
    starts.emplace_back([&] {
      if (launcher::CreateDesktopShortcut(15, program_, desktop_)) {
        ++made;
      }
    });
  }
  for (std::thread& start : starts) {
    start.join();
  }
  // Read after the joins, when no thread can still add to it. A check for the file followed by a
  // plain write could let two threads through and give more than 1.
  EXPECT_EQ(made, 1);
  EXPECT_EQ(EntryValue(Entry("zerikath"), "Exec"), '"' + program_ + '"');
}

TEST_F(DesktopShortcutTest, NamePerChannel) {
  struct Case {
    std::int32_t channel;
    std::set<std::string> files;
  };
  // The channel decides the entry's name, and the names for 15 and 116 differ just in the case of
  // the first letter. Channel 134 gets no entry.
  const Case cases[] = {
      {15, {"zerikath.desktop"}},
      {116, {"Zerikath.desktop"}},
      {134, {}},
  };
  for (const Case& c : cases) {
    // A new folder per row, so that the entry from the row before is not in the listing.
    desktop_ = NewFolderInHome("Desktop");
    launcher::CreateDesktopShortcut(c.channel, program_, desktop_);
    EXPECT_EQ(FileNamesIn(desktop_), c.files) << c.channel;
    if (c.channel == 116) {
      EXPECT_EQ(EntryValue(Entry("Zerikath"), "Name"), "Zerikath");
    }
  }
}

TEST_F(DesktopShortcutTest, NoneForAProgramOnTheDesktopItself) {
  const std::string on_desktop = desktop_ + "/zerikath";
  WriteFile(on_desktop, kRecorder, fs::perms::owner_all);
  EXPECT_FALSE(launcher::CreateDesktopShortcut(15, on_desktop, desktop_));
  // A trailing slash must not make the same folder look like another one, as it would if the paths
  // were compared as plain text.
  EXPECT_FALSE(launcher::CreateDesktopShortcut(15, on_desktop, desktop_ + "/"));
  // The desktop folder reached through a link is the same folder.
  const std::string link = std::string(g_get_home_dir()) + "/desktop-link";
  fs::create_directory_symlink(desktop_, link);
  EXPECT_FALSE(launcher::CreateDesktopShortcut(15, on_desktop, link));
  // The program itself is what remains; none of the three calls added an entry beside it.
  EXPECT_EQ(FileNamesIn(desktop_), std::set<std::string>{"zerikath"});

  // Letter case counts: another folder, so the entry is made.
  const std::string other_case = NewFolderInHome("DESKTOP-Case");
  const std::string program = NewFolderInHome("desktop-case") + "/zerikath";
  WriteFile(program, kRecorder, fs::perms::owner_all);
  EXPECT_TRUE(launcher::CreateDesktopShortcut(15, program, other_case));
}

TEST_F(DesktopShortcutTest, NoneWithoutADesktopFolder) {
  const std::string missing = std::string(g_get_home_dir()) + "/no-desktop";
  EXPECT_FALSE(launcher::CreateDesktopShortcut(15, program_, missing));
  // The missing folder is not created for the sake of the shortcut.
  EXPECT_FALSE(fs::exists(missing));
}

// A user who deleted their desktop folder has the home folder as desktop
// (xdg-user-dirs sets it so): no entry goes there.
TEST(DesktopFolderTest, NoneWhenTheDesktopIsTheHomeFolder) {
  const std::string dirs =
      std::string(g_get_user_config_dir()) + "/user-dirs.dirs";
  fs::create_directories(g_get_home_dir() + std::string("/Schreibtisch"));
  struct Case {
    const char* line;
    std::string folder;
  };
  // With or without the trailing slash, the home folder gives an empty result. The last row shows
  // that a folder below it is still returned in full.
  for (const Case& c : {
           Case{"XDG_DESKTOP_DIR=\"$HOME/\"", ""},
           Case{"XDG_DESKTOP_DIR=\"$HOME\"", ""},
           Case{"XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"",
                g_get_home_dir() + std::string("/Schreibtisch")},
       }) {
    WriteFile(dirs, std::string(c.line) + "\n");
    // GLib keeps the special folders in memory after it first reads them, so without a reload the
    // later rows would get the first row's answer.
    g_reload_user_special_dirs_cache();
    EXPECT_EQ(platform::DesktopFolder(), c.folder) << c.line;
  }
  // The cache is shared by the whole process, so both the file and what GLib remembers of it are
  // cleared for the tests that follow.
  fs::remove(dirs);
  g_reload_user_special_dirs_cache();
}

TEST_F(DesktopShortcutTest, NoneInAReadOnlyDesktopFolder) {
  // This style starts the test program anew for the child, which runs the test from the fixture's
  // constructor up to the statement below.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Without the write bit no file can be created in the folder, while read and execute still let
  // the test list it afterwards.
  fs::permissions(desktop_, fs::perms::owner_read | fs::perms::owner_exec);
  // The returned bool becomes the exit status: false exits with 0, which is what is expected, and
  // a shortcut that was made would exit with 1.
  EXPECT_EXIT(
      {
        test_support::DropFileOverrides();
        std::exit(launcher::CreateDesktopShortcut(15, program_, desktop_));
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EQ(FileNamesIn(desktop_), std::set<std::string>{});
}

TEST_F(DesktopShortcutTest, NoneWhenTheNameIsTooLongForTheFileSystem) {
  std::string name;
  // Appended in a loop because the character takes three bytes in UTF-8, so the string constructor
  // that repeats one char cannot build it: 200 times 3 gives the 600 bytes.
  for (int i = 0; i < 200; ++i) {
    name += "游";
  }
  // 600 bytes of name: more than one file name may hold.
  EXPECT_FALSE(launcher::CreateDesktopShortcut(15, "/opt/" + name, desktop_));
  EXPECT_EQ(FileNamesIn(desktop_), std::set<std::string>{});
}

TEST_F(DesktopShortcutTest, IconFromTheThemeWhereInstalled) {
  const std::string installed = std::string(g_get_user_data_dir()) +
                                "/icons/hicolor/64x64/apps/zerikath.png";
  // The contents are no real image, so what counts is that the file is there in the icon theme.
  WriteFile(installed, "png");
  EXPECT_TRUE(launcher::CreateDesktopShortcut(15, program_, desktop_));
  // Removed before the check below so that the tests after this one do not find an installed icon
  // and skip the copy.
  fs::remove(installed);
  // A bare name without folder or extension leaves it to the desktop to find the icon in the
  // theme.
  EXPECT_EQ(EntryValue(Entry("zerikath"), "Icon"), "zerikath");
}

TEST_F(DesktopShortcutTest, OtherwiseACopyOfTheIconWrittenOnce) {
  // An earlier test may have left a copy, and this one needs to see it written.
  fs::remove(IconCopy());
  EXPECT_TRUE(launcher::CreateDesktopShortcut(15, program_, desktop_));
  EXPECT_EQ(EntryValue(Entry("zerikath"), "Icon"), IconCopy());
  EXPECT_TRUE(ReadFile(IconCopy()).starts_with("\x89PNG"));

  WriteFile(IconCopy(), "the player's own");
  // On a new desktop the entry has to be made again, so the icon is dealt with a second time while
  // a changed copy is already there.
  desktop_ = NewFolderInHome("Desktop");
  EXPECT_TRUE(launcher::CreateDesktopShortcut(15, program_, desktop_));
  EXPECT_EQ(EntryValue(Entry("zerikath"), "Icon"), IconCopy());
  EXPECT_EQ(ReadFile(IconCopy()), "the player's own");
}

TEST(CreateFileOnceTest, RefusesWhatIsThere) {
  const std::string folder = NewFolderInHome("once");
  const std::string file = folder + "/file";
  // The return value says whether this call made the file: true here, false for the second call,
  // which must also leave the first contents alone.
  EXPECT_TRUE(platform::CreateFileOnce(file, "first", 0644));
  EXPECT_FALSE(platform::CreateFileOnce(file, "second", 0644));
  EXPECT_EQ(ReadFile(file), "first");
  // A link at the path is not followed, dangling or not.
  const std::string link = folder + "/link";
  fs::create_symlink(folder + "/target", link);
  EXPECT_FALSE(platform::CreateFileOnce(link, "through", 0644));
  // The link pointed at nothing, so a call that followed it would have created the target.
  EXPECT_FALSE(fs::exists(folder + "/target"));
}

// A start killed while it writes the file leaves nothing in its place, and
// a later start makes it whole.
TEST(CreateFileOnceTest, AStartKilledWhileWritingLeavesNoHalfFile) {
  // Forked, not started anew, so that it writes where this test looks.
  GTEST_FLAG_SET(death_test_style, "fast");
  const std::string file = NewFolderInHome("killed") + "/zerikath.desktop";
  // 64 KiB is well past the 4096 bytes the child may write, so the signal arrives partway through
  // the contents.
  const std::string contents(64 * 1024, 'x');
  // The limit is set in the child, so the test itself can still write the whole file afterwards.
  // The exit with 0 is reached just when the write was not cut short, and the expected signal is
  // then missing.
  EXPECT_EXIT(
      {
        // The kernel ends a process that writes past this, as a kill would.
        rlimit limit = {};
        limit.rlim_cur = limit.rlim_max = 4096;
        setrlimit(RLIMIT_FSIZE, &limit);
        platform::CreateFileOnce(file, contents, 0644);
        std::exit(0);
      },
      testing::KilledBySignal(SIGXFSZ), "");
  EXPECT_FALSE(fs::exists(file));
  // Whatever the killed write left behind must not stand in the way of a second try at the same
  // path.
  EXPECT_TRUE(platform::CreateFileOnce(file, contents, 0644));
  EXPECT_EQ(ReadFile(file), contents);
}

}  // namespace
