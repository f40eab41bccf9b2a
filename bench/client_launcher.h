#ifndef BENCH_CLIENT_LAUNCHER_H_
#define BENCH_CLIENT_LAUNCHER_H_

#include <glib.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bench/client_launch.h"
#include "bench/launch.h"
#include "bench/summary.h"
#include "demo/demo_portal.h"
#include "tests/support/desktop/session.h"

namespace bench {

// What a launch is started with beyond its fresh profile: variables for its
// environment ("NAME=VALUE", in place of any of the same names) and
// arguments after the client's own, and a name for them in the launch's
// label. The default is the client as it comes.
struct LaunchSetUp {
  std::string name;
  std::vector<std::string> settings;
  std::vector<std::string> arguments;
};

// The sprite counts every drawing page is measured at, the same for the
// canvas and the WebGL page so that their rows compare.
inline constexpr int kDrawingSpriteCounts[] = {2000, 8000};

// What a launch measured on one of the bench's drawing pages
// (bench/pages/NAME.html, served at /bench/NAME): the frame rate the page
// reported, where it drew at the viewport's size; the pixels of one of its
// sprites' colours the whole screen showed then; and the way the page said
// it drew ("webgl" or "canvas"), if it says.
struct DrawingMeasure {
  std::optional<double> fps;
  std::optional<double> sprites_on_screen;
  std::string path;
};

// How a group of figures, in a file of its own, launches the clients: each
// launch starts on the demo portal's log-in page, which, once measured,
// sends the client on to a next page (the product through a hand-off
// address).
class ClientLauncher {
 public:
  // Whether the peer was found, and so is measured.
  virtual bool HasPeer() const = 0;
  virtual desktop::Kind desktop() const = 0;
  // Serves the pages and keeps their reports (bench/page_reports.h).
  virtual const demo::DemoPortal& portal() const = 0;

  // The clients measured side by side: the floor, the product, and the peer
  // where it was found.
  std::vector<Client> Clients() const {
    std::vector<Client> clients = {Client::kFloor, Client::kProduct};
    if (HasPeer()) {
      clients.push_back(Client::kPeer);
    }
    return clients;
  }

  // Starts `client` in a fresh profile under `set_up`, times its log-in page
  // and sends it on to `next_path` ("/bench/NAME?QUERY", or the game page),
  // times the way there, reads what the pages reported of themselves, ends
  // it and logs the launch; memory after each page when `measure_memory`.
  virtual Launch Measure(Client client,
                         const std::string& next_path,
                         bool measure_memory,
                         const LaunchSetUp& set_up) = 0;

  // Starts `client` under `set_up` on the log-in page, which stays there,
  // and watches the screen until it shows the page: the launch, with only
  // that time and the first mapped window.
  virtual Launch MeasureLoginShown(Client client,
                                   const LaunchSetUp& set_up) = 0;

  // Measure() on a drawing page at `path`, without memory.
  virtual DrawingMeasure MeasureDrawing(Client client,
                                        const std::string& path,
                                        const LaunchSetUp& set_up) = 0;

  // Starts `client` in a fresh profile, sends it on to `next_path` and calls
  // `on_next_page` with the process leading its tree once that page has
  // loaded; then ends it. The launch, neither read further nor logged.
  virtual Launch Follow(Client client,
                        const std::string& next_path,
                        const std::function<void(GPid)>& on_next_page) = 0;

  // Starts the product in `profile` with `arguments` after its own, and
  // follows it to the game page, memory measured after each page when
  // `measure_memory`, into `launch`. The process leading the client's tree,
  // which the caller ends; 0 when it could not be started.
  virtual GPid StartOnGamePage(const Profile& profile,
                               const std::vector<std::string>& arguments,
                               bool measure_memory,
                               Launch& launch) = 0;

 protected:
  ~ClientLauncher() = default;
};

}  // namespace bench

#endif  // BENCH_CLIENT_LAUNCHER_H_
