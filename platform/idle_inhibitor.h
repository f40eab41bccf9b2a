#ifndef PLATFORM_IDLE_INHIBITOR_H_
#define PLATFORM_IDLE_INHIBITOR_H_

#include <gio/gio.h>

#include <optional>
#include <string>

#include "platform/gobject_ptr.h"
#include "platform/idle_inhibition.h"

namespace platform {

// Asks the desktop to keep the screen from blanking and locking while the
// user watches without touching anything, over the session bus: the XDG
// desktop portal where one answers within a second, else the screen saver's
// own service (org.freedesktop.ScreenSaver); where neither does, nothing
// happens and nothing is said. Nothing here waits for the bus: the desktop
// answers later, and what is asked meanwhile is sorted out then
// (IdleInhibition). The desktop also lets go of it when the process ends.
class IdleInhibitor {
 public:
  // What the desktop may show of who keeps the screen awake, and why.
  IdleInhibitor(std::string application, std::string reason);
  IdleInhibitor(const IdleInhibitor&) = delete;
  IdleInhibitor& operator=(const IdleInhibitor&) = delete;
  ~IdleInhibitor();

  void Inhibit();
  void Release();
  // Releases it, and has the word on its way to the desktop when this
  // returns: for a process about to end.
  void ReleaseNow();

 private:
  static void OnBusReady(GObject*, GAsyncResult* result, gpointer self);
  // The portal's answer, or the screen saver's.
  static void OnAnswer(GObject* connection,
                       GAsyncResult* result,
                       gpointer self);

  void Take(IdleInhibition::Step step);
  void Answered(GVariant* reply, const GError* error);
  void AskPortal();
  void AskScreenSaver();
  void LetGo();
  // Ends the portal's request at `path`, as letting go of it does.
  void ClosePortalRequest(const std::string& path);
  // Where the portal puts the request it makes for a call with `token`.
  std::string PortalRequestPath(const std::string& token) const;

  const std::string application_;
  const std::string reason_;
  IdleInhibition inhibition_;
  GObjectPtr<GCancellable> cancellable_;
  GObjectPtr<GDBusConnection> connection_;
  // Until the bus is there, or known to be missing.
  bool connecting_ = true;
  // A step asked for before that.
  std::optional<IdleInhibition::Step> waiting_step_;
  // What the granted request holds: the portal's request, or the screen
  // saver's cookie.
  std::string portal_request_;
  std::optional<guint32> screen_saver_cookie_;
  // The token of the portal call under way, if one is.
  std::string portal_token_;
  int portal_calls_ = 0;
};

}  // namespace platform

#endif  // PLATFORM_IDLE_INHIBITOR_H_
