// Entry of the test binaries that need no display but touch files and start
// programs: a throwaway HOME and XDG folders, with no system-wide data
// folders, so that nothing installed on the machine is seen. Only the MIME
// database stays, as on every desktop: pictures are told apart by it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/hermetic_home.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) {
    return RUN_ALL_TESTS();
  }
  const std::string home = test_support::MakeHermeticHome();
  std::filesystem::create_directories(home + "/system-data");
  std::filesystem::create_directory_symlink("/usr/share/mime",
                                            home + "/system-data/mime");
  setenv("XDG_DATA_DIRS", (home + "/system-data").c_str(), 1);
  const int result = RUN_ALL_TESTS();
  std::error_code ignored;
  std::filesystem::remove_all(home, ignored);
  return result;
}
