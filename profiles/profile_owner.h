#ifndef PROFILES_PROFILE_OWNER_H_
#define PROFILES_PROFILE_OWNER_H_

#include <gio/gio.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/gobject_ptr.h"

namespace profiles {

// The one process that uses a named profile. It holds an exclusive lock on
// a file in the profile's data folder for as long as it runs; the kernel
// drops the lock when the process ends however it ends, so a crash frees
// the profile. Later starts of the same profile ask the owner, over a
// socket only this user can reach, to show its window.
class ProfileOwner {
 public:
  ProfileOwner(const ProfileOwner&) = delete;
  ProfileOwner& operator=(const ProfileOwner&) = delete;
  ~ProfileOwner();

  // Becomes the owner of the profile whose data lives in `data_folder`, or
  // gives nothing when another process owns it. Show requests are taken
  // from the main loop on, and queue up until then.
  static std::unique_ptr<ProfileOwner> Claim(const std::string& data_folder);

  // Runs on the main loop for every show request. `startup_id` is the
  // asking start's startup-notification id, or empty; with it, the window
  // manager lets the window come to the front.
  std::function<void(const std::string& startup_id)> OnShowRequest;

 private:
  struct PendingRequest;

  ProfileOwner(int lock_fd, platform::GObjectPtr<GSocketService> service);

  static gboolean OnIncoming(GSocketService*,
                             GSocketConnection* connection,
                             GObject*,
                             gpointer self);
  static void OnRequestRead(GObject* stream,
                            GAsyncResult* result,
                            gpointer data);

  int lock_fd_;
  platform::GObjectPtr<GSocketService> service_;
  // Set while the owner lives; read requests finishing after it has gone
  // see it cleared.
  std::shared_ptr<ProfileOwner*> alive_;
  // Connections being read.
  int pending_requests_ = 0;
};

enum class ShowAnswer { kShown, kNoOwner, kNoAnswer };

// Asks the owner of the profile in `data_folder` to show its window:
// kShown once it has, kNoOwner when no process listens for the profile,
// kNoAnswer when one does but does not answer in time.
ShowAnswer AskOwnerToShow(const std::string& data_folder,
                          const std::string& startup_id);

// What a start of a named profile comes to: this process owns the profile
// (`owner`), or its owner was asked to show itself and `answer` says how
// that went.
struct ProfileStart {
  std::unique_ptr<ProfileOwner> owner;
  ShowAnswer answer = ShowAnswer::kNoOwner;
};

// Claims the profile, or else asks its owner to show itself. An owner that
// has just taken the lock may not listen yet, and one that is ending may
// let go of it: both are tried again for a moment. Throws when the
// profile's files cannot be used at all.
ProfileStart StartProfile(const std::string& data_folder,
                          const std::string& startup_id);

}  // namespace profiles

#endif  // PROFILES_PROFILE_OWNER_H_
