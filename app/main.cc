// The program's start-up, in its order.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "browser/renderer_setup.h"
#include "browser/shared_web_process.h"
#include "browser/stale_bus_workaround.h"
#include "browser/web_data_folders.h"
#include "game/GameForm.h"
#include "launcher/EnterForm.h"
#include "platform/application.h"
#include "platform/floating_point.h"
#include "platform/guard.h"
#include "profiles/profile_folders.h"
#include "profiles/profile_name.h"
#include "profiles/profile_owner.h"

namespace {

// Every start that ends before the windows exist, for whatever reason; once
// they exist, every end is a success.
constexpr int kStartFailed = 1;
constexpr int kBadCommandLine = 2;

// The id the desktop gave this start for its startup notification, which
// the profile's owner needs to come to the front in its place.
std::string StartupId() {
  for (const char* name : {"DESKTOP_STARTUP_ID", "XDG_ACTIVATION_TOKEN"}) {
    if (const char* id = std::getenv(name); id && *id) {
      return id;
    }
  }
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  // Pages hosted on this thread may divide by zero or overflow: that gives
  // inf or NaN, never a trap. First, before any library starts threads
  // that would inherit the traps.
  platform::MaskFloatingPointExceptions();

  const profiles::StartOptions options =
      profiles::ParseStartOptions(argc, argv);
  if (!options.error.empty()) {
    std::fprintf(stderr, "zerikath: %s\n", options.error.c_str());
    return kBadCommandLine;
  }
  // Before anything in the process asks for the session bus.
  browser::ForgetStaleBusAddress();
  const std::string profile = options.profile.value_or("");
  // A named profile is one client's at a time: a later start shows that
  // client instead, and ends.
  std::unique_ptr<profiles::ProfileOwner> owner;
  profiles::ProfileFolders folders;
  try {
    if (!profile.empty()) {
      folders = profiles::FoldersOf(profile);
      // A profile is played to keep its log-in: one that cannot keep it is
      // no use. (The default profile's is only told to the player.)
      if (const std::optional<std::string> folder =
              profiles::UnwritableFolder(folders)) {
        throw std::runtime_error(*folder + " cannot be written");
      }
      profiles::ProfileStart start =
          profiles::StartProfile(folders.data, StartupId());
      if (!start.owner) {
        if (start.answer == profiles::ShowAnswer::kShown) {
          return 0;
        }
        std::fprintf(stderr,
                     "zerikath: the profile %s is in use by a client that "
                     "does not answer\n",
                     profile.c_str());
        return kStartFailed;
      }
      owner = std::move(start.owner);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "zerikath: cannot use the profile: %s\n",
                 error.what());
    return kStartFailed;
  }

  bool windows_made = false;
  try {
    platform::Application::Initialize();
    platform::Application& application = platform::Application::Get();
    application.SetInstanceName(profile);
    // The engine's processes read the renderer variables once, when they
    // start: after the toolkit is up (the display is part of the choice),
    // before the first web view.
    browser::SetUpRenderer();
    if (owner) {
      browser::UseProfileFolders(folders);
    }
    // The windows take a while to build: the engine starts meanwhile.
    browser::StartSharedWebProcess();
    application.CreateForm(Form1);
    application.CreateForm(Form2);
    windows_made = true;
    if (owner) {
      owner->OnShowRequest = [](const std::string& startup_id) {
        Form1->ShowToPlayer(startup_id);
      };
    }
    application.Run();
  } catch (...) {
    if (!windows_made) {
      platform::ReportStartFailure();
      return kStartFailed;
    }
    platform::ReportCurrentException();
    platform::WaitForExceptionReports();
  }
  return 0;
}
