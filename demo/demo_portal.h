#ifndef DEMO_DEMO_PORTAL_H_
#define DEMO_DEMO_PORTAL_H_

#include <chrono>
#include <string>
#include <vector>

#include "local_http/server.h"

namespace demo {

// Where `make run` serves the portal; the demo channel table points here.
inline constexpr int kDemoPortalPort = 47620;

// The pages the portal serves.
inline constexpr char kLoginPath[] = "/login";
inline constexpr char kGamePath[] = "/game";
inline constexpr char kSitePath[] = "/site";
inline constexpr char kRechargePath[] = "/recharge";
inline constexpr char kServicePath[] = "/service";
inline constexpr char kForumPath[] = "/forum";
// Every page calls this on its load event, with the query
// "page=NAME&event=load"; NAME is login, game, site, recharge, service or
// forum.
inline constexpr char kBeaconPath[] = "/beacon";

// The demo game site on 127.0.0.1, all of it offline: a log-in page that
// hands the player over to the game with a form POST to a hand-off address
// (or by a plain hand-off link), the game page, which greets the player by
// the posted name or the session cookie, the four pages of the launcher's
// link buttons, and the load-event beacon. Every request is kept, with the
// time it arrived. Runs on the thread's GLib main loop; more pages can be
// routed beside its own.
class DemoPortal : public local_http::Server {
 public:
  // Listens on `port`, or on a free port when it is 0; throws when it cannot.
  explicit DemoPortal(int port = kDemoPortalPort);

  // When the page NAME (see kBeaconPath) reported its load event, in the
  // order the reports arrived.
  std::vector<std::chrono::steady_clock::time_point> LoadEvents(
      const std::string& page) const;
};

}  // namespace demo

#endif  // DEMO_DEMO_PORTAL_H_
