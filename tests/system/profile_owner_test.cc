// The one process that uses a named profile: the kernel's lock on a file in
// the profile's folder, and the show request a later start sends over the
// user's own socket.
#include "profiles/profile_owner.h"

#include <glib/gstdio.h>
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "profiles/profile_folders.h"
#include "tests/support/main_loop.h"

namespace profiles {
namespace {

using test_support::RunUntil;

// A later start asks from its own thread, while this one's main loop runs
// as the owner's does.
ShowAnswer AskWhileTheLoopRuns(const std::string& data_folder,
                               const std::string& startup_id) {
  std::future<ShowAnswer> answer =
      std::async(std::launch::async, AskOwnerToShow, data_folder, startup_id);
  EXPECT_TRUE(RunUntil([&] {
    return answer.wait_for(std::chrono::seconds(0)) ==
           std::future_status::ready;
  }));
  return answer.get();
}

TEST(ProfileOwnerTest, OneOwnerAtATimeAndLaterStartsAskItToShow) {
  const std::string data = FoldersOf("one").data;
  EXPECT_EQ(AskOwnerToShow(data, ""), ShowAnswer::kNoOwner);

  std::unique_ptr<ProfileOwner> owner = ProfileOwner::Claim(data);
  ASSERT_TRUE(owner);
  std::optional<std::string> asked;
  owner->OnShowRequest = [&](const std::string& startup_id) {
    asked = startup_id;
  };
  EXPECT_FALSE(ProfileOwner::Claim(data));
  // Another profile is another lock.
  EXPECT_TRUE(ProfileOwner::Claim(FoldersOf("two").data));

  EXPECT_EQ(AskWhileTheLoopRuns(data, "menu-1_TIME42"), ShowAnswer::kShown);
  EXPECT_EQ(asked, "menu-1_TIME42");
  asked.reset();
  EXPECT_EQ(AskWhileTheLoopRuns(data, ""), ShowAnswer::kShown);
  EXPECT_EQ(asked, "");

  // Gone, it frees the profile; its socket, left behind, is in nobody's way.
  owner.reset();
  EXPECT_EQ(AskOwnerToShow(data, ""), ShowAnswer::kNoOwner);
  owner = ProfileOwner::Claim(data);
  ASSERT_TRUE(owner);
  EXPECT_EQ(AskWhileTheLoopRuns(data, ""), ShowAnswer::kShown);
}

TEST(ProfileOwnerTest, StartProfileClaimsAFreeProfileOrHandsOver) {
  const std::string data = FoldersOf("hand-over").data;
  ProfileStart first = StartProfile(data, "");
  ASSERT_TRUE(first.owner);
  int shown = 0;
  first.owner->OnShowRequest = [&](const std::string&) { ++shown; };

  std::future<ProfileStart> second =
      std::async(std::launch::async, StartProfile, data, std::string("id"));
  ASSERT_TRUE(RunUntil([&] {
    return second.wait_for(std::chrono::seconds(0)) ==
           std::future_status::ready;
  }));
  const ProfileStart handed_over = second.get();
  EXPECT_FALSE(handed_over.owner);
  EXPECT_EQ(handed_over.answer, ShowAnswer::kShown);
  EXPECT_EQ(shown, 1);
}

TEST(ProfileFoldersTest, DefaultAndNamedProfilesArePrivateAndApart) {
  const ProfileFolders standard = FoldersOf("");
  const ProfileFolders named = FoldersOf("2");
  const std::string data_home = g_get_user_data_dir();
  const std::string cache_home = g_get_user_cache_dir();
  EXPECT_EQ(standard.data, data_home + "/zerikath");
  EXPECT_EQ(standard.cache, cache_home + "/zerikath");
  EXPECT_EQ(named.data, data_home + "/zerikath/profiles/2");
  EXPECT_EQ(named.cache, cache_home + "/zerikath/profiles/2");
  for (const std::string& folder :
       {standard.data, standard.cache, named.data, named.cache}) {
    GStatBuf status;
    ASSERT_EQ(g_stat(folder.c_str(), &status), 0) << folder;
    EXPECT_EQ(status.st_mode & 0777, 0700u) << folder;
  }
}

}  // namespace
}  // namespace profiles
