// What the launcher tells the player before the log-in page: here, that the
// saved log-ins were found damaged and have been reset. A binary of its own,
// so that the engine's store is first opened by this test.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/support/broken_cookie_store.h"
#include "tests/support/exception_reports.h"
#include "tests/ui/launcher_fixture.h"

namespace launcher_test {
namespace {

TEST_F(LauncherTest, TellsOfResetLogInsBeforeTheLogInPage) {
  test_support::MakeBrokenCookieStore(
      std::string(g_get_user_data_dir()) + "/zerikath/cookies.sqlite",
      test_support::StoreDamage::kGarbage);
  const channels::ChannelRow* row =
      channels::FindChannel(channels::kBuildChannelId);
  ASSERT_TRUE(row);
  Create(channels::kBuildChannelId);

  EXPECT_TRUE(Eventually(
      [] { return test_support::ExceptionReportTexts(); },
      testing::ElementsAre("Saved log-ins were damaged and have been reset.")));
  // The log-in page waits for the player: the placeholder came, it did not.
  ASSERT_TRUE(
      RunUntil([&] { return !form_->StateForTesting().first_navigation; }));
  EXPECT_EQ(form_->WebBrowser1.LocationURL(), "about:blank");

  test_support::CloseExceptionReports();
  EXPECT_TRUE(Eventually([&] { return form_->WebBrowser1.LocationURL(); },
                         Eq(std::string(row->login))));
  EXPECT_TRUE(test_support::ExceptionReportTexts().empty());
}

}  // namespace
}  // namespace launcher_test
