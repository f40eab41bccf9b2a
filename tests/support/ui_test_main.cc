// Entry of every UI test binary: a throwaway HOME and XDG folders for each
// run, the toolkit brought up on the test display with the client's renderer
// set-up, then the tests.
#include <gtest/gtest.h>

#include <glib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "browser/renderer_setup.h"
#include "platform/application.h"
#include "tests/support/hermetic_home.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) {
    // Test discovery runs at build time, without a display.
    return RUN_ALL_TESTS();
  }
  const std::string home = test_support::MakeHermeticHome();
  setenv("NO_AT_BRIDGE", "1", 1);
  platform::Application::Initialize();
  browser::SetUpRenderer();
  const int result = RUN_ALL_TESTS();
  std::error_code ignored;
  std::filesystem::remove_all(home, ignored);
  return result;
}
