// The one process that uses a named profile: the kernel's lock on a file in
// the profile's folder, and the show request a later start sends over the
// user's own socket.
#include "profiles/profile_owner.h"

#include <glib/gstdio.h>
#include <gtest/gtest.h>

#include <gio/gunixsocketaddress.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gobject_ptr.h"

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

// What a connection to the owner's socket sees: open, or closed by the
// owner.
bool ClosedByTheOwner(GSocketConnection* connection) {
  GSocket* socket = g_socket_connection_get_socket(connection);
  char byte = 0;
  const gssize read =
      g_socket_receive_with_blocking(socket, &byte, 1, FALSE, nullptr, nullptr);
  return read == 0;
}

// Connections that send nothing (a stuck or hostile program of the same
// user's) take no more than 16 of the owner's file descriptors, and each for
// five seconds at most; a start is answered again once they are gone.
TEST(ProfileOwnerTest, HeldConnectionsAreBoundedAndEnd) {
  const std::string data = FoldersOf("held").data;
  std::unique_ptr<ProfileOwner> owner = ProfileOwner::Claim(data);
  ASSERT_TRUE(owner);
  // Where the owner listens: named after the folder, in the runtime folder.
  g_autofree char* digest =
      g_compute_checksum_for_string(G_CHECKSUM_SHA256, data.c_str(), -1);
  const std::string socket_path = std::string(g_get_user_runtime_dir()) +
                                  "/zerikath/" + std::string(digest, 16) +
                                  ".socket";
  g_autoptr(GSocketAddress) address =
      g_unix_socket_address_new(socket_path.c_str());
  g_autoptr(GSocketClient) client = g_socket_client_new();
  std::vector<platform::GObjectPtr<GSocketConnection>> held;
  for (int i = 0; i < 20; ++i) {
    // The socket queues only a few connections the owner has not taken yet.
    ASSERT_TRUE(RunUntil([&] {
      platform::GObjectPtr<GSocketConnection> connection(
          g_socket_client_connect(client, G_SOCKET_CONNECTABLE(address),
                                  nullptr, nullptr));
      if (connection) {
        held.push_back(std::move(connection));
      }
      return held.size() == static_cast<std::size_t>(i) + 1;
    })) << i;
  }
  const auto closed = [&] {
    int count = 0;
    for (const auto& connection : held) {
      count += ClosedByTheOwner(connection.get());
    }
    return count;
  };
  EXPECT_TRUE(RunUntil([&] { return closed() == 4; }));
  EXPECT_EQ(closed(), 4);
  // Those it holds, it holds for a while only.
  EXPECT_TRUE(RunUntil([&] { return closed() == 20; }, 20000));
  EXPECT_EQ(AskWhileTheLoopRuns(data, ""), ShowAnswer::kShown);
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

// A folder that cannot be made is no folder to write to.
TEST(ProfileFoldersTest, AFolderThatCannotBeWrittenIsNamed) {
  const ProfileFolders folders = FoldersOf("writable");
  EXPECT_EQ(UnwritableFolder(folders), std::nullopt);
  const std::string cache =
      std::string(g_get_user_cache_dir()) + "/zerikath/profiles/blocked";
  std::filesystem::create_directories(
      std::filesystem::path(cache).parent_path());
  std::ofstream(cache) << "a file where the folder goes";
  const ProfileFolders blocked = FoldersOf("blocked");
  EXPECT_EQ(UnwritableFolder(blocked), cache);
  // Trying leaves nothing behind.
  EXPECT_TRUE(std::filesystem::is_empty(blocked.data));
}

}  // namespace
}  // namespace profiles
