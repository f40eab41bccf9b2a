/*
 * Builds a throwaway home with its XDG folders, points the environment at it, and makes and lists
 * folders for tests. MakeHermeticHome comes first, since NewFolderInHome asks GLib for the home
 * folder.
 */
#include "tests/support/hermetic_home.h"

#include <glib.h>

#include <cstdlib>
#include <filesystem>

namespace test_support {

std::string MakeHermeticHome() {
  // An array, not a pointer to a literal, because g_mkdtemp writes the name it chose over the X's.
  char pattern[] = "/tmp/zerikath-test-XXXXXX";
  const std::string root = g_mkdtemp(pattern);
  for (const char* sub : {"home", "data", "cache", "config", "runtime"}) {
    std::filesystem::create_directories(root + "/" + sub);
  }
  std::filesystem::permissions(root + "/runtime",
                               std::filesystem::perms::owner_all);
  // A Wayland compositor's socket is looked for in the runtime folder: the
  // new one keeps a link to the session's.
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  // Both variables are read before XDG_RUNTIME_DIR is replaced below. A display named by an
  // absolute path does not depend on the runtime folder and needs no link.
  const char* display = std::getenv("WAYLAND_DISPLAY");
  if (runtime && display && *display && *display != '/') {
    std::filesystem::create_symlink(std::filesystem::path(runtime) / display,
                                    root + "/runtime/" + display);
  }
  setenv("HOME", (root + "/home").c_str(), 1);
  setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
  setenv("XDG_CACHE_HOME", (root + "/cache").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (root + "/runtime").c_str(), 1);
  return root;
}

std::string NewFolderInHome(const std::string& name) {
  static int serial = 0;
  // The number keeps folders of the same name apart: two calls with "saves" give 1-saves and
  // 2-saves.
  const std::string folder = std::string(g_get_home_dir()) + "/" +
                             std::to_string(++serial) + "-" + name;
  std::filesystem::create_directories(folder);
  return folder;
}

// Lists files and subfolders alike, without going into the subfolders; throws if the folder cannot
// be opened.
std::set<std::string> FileNamesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const std::filesystem::directory_entry& entry :
       std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

}  // namespace test_support
