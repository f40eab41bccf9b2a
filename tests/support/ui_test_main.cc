// Entry of every UI test binary: a throwaway HOME and XDG folders for each
// run, the toolkit brought up on the test display, then the tests.
#include <gtest/gtest.h>

#include <glib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/application.h"

namespace {

std::string MakeHermeticHome() {
  char pattern[] = "/tmp/zerikath-test-XXXXXX";
  const std::string root = g_mkdtemp(pattern);
  for (const char* sub : {"home", "data", "cache", "config", "runtime"}) {
    std::filesystem::create_directories(root + "/" + sub);
  }
  std::filesystem::permissions(root + "/runtime",
                               std::filesystem::perms::owner_all);
  setenv("HOME", (root + "/home").c_str(), 1);
  setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
  setenv("XDG_CACHE_HOME", (root + "/cache").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (root + "/runtime").c_str(), 1);
  return root;
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) {
    // Test discovery runs at build time, without a display.
    return RUN_ALL_TESTS();
  }
  const std::string home = MakeHermeticHome();
  setenv("NO_AT_BRIDGE", "1", 1);
  platform::Application::Initialize();
  const int result = RUN_ALL_TESTS();
  std::error_code ignored;
  std::filesystem::remove_all(home, ignored);
  return result;
}
