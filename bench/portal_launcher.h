#ifndef BENCH_PORTAL_LAUNCHER_H_
#define BENCH_PORTAL_LAUNCHER_H_

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/client_launcher.h"
#include "tests/support/desktop/window_watch.h"

namespace bench {

// Launches the floor, the product and the peer on the demo portal, which it
// serves on its port with the bench's hooks and drawing pages, and follows
// each launch by the pages' reports, the window watch and the screen.
class PortalLauncher : public ClientLauncher {
 public:
  // `product` is the demo client's build, `peer` the browser's command;
  // screens read are kept in `screenshot_folder`, if one is given.
  PortalLauncher(std::string product,
                 std::string peer,
                 std::string screenshot_folder);

  bool HasPeer() const override { return have_peer_; }
  desktop::Kind desktop() const override { return desktop_; }
  const demo::DemoPortal& portal() const override { return portal_; }

  Launch Measure(Client client,
                 const std::string& next_path,
                 bool measure_memory,
                 const LaunchSetUp& set_up) override;
  Launch MeasureLoginShown(Client client, const LaunchSetUp& set_up) override;
  DrawingMeasure MeasureDrawing(Client client,
                                const std::string& path,
                                const LaunchSetUp& set_up) override;
  Launch Follow(Client client,
                const std::string& next_path,
                const std::function<void(GPid)>& on_next_page) override;
  GPid StartOnGamePage(const Profile& profile,
                       const std::vector<std::string>& arguments,
                       bool measure_memory,
                       Launch& launch) override;

  // The viewports the pages `client` was sent to saw, as they reported
  // them, comma-separated.
  std::string ViewportsSeen(Client client) const;

 private:
  using Clock = std::chrono::steady_clock;

  // The size the floor and the peer open at: that of the view of the
  // product's game window, once it has reported it.
  struct Viewport {
    int width = 1532;
    int height = 826;
  };

  std::vector<std::string> Command(Client client, const Profile& profile) const;

  // Starts `client` in a fresh profile, under `set_up`; `follow` measures
  // it, then it is ended, and `read` reads what it left in its profile. The
  // launch.
  Launch Launched(
      Client client,
      const LaunchSetUp& set_up,
      const std::function<void(GPid, Clock::time_point, Launch&)>& follow,
      const std::function<void(const Profile&, Launch&)>& read = nullptr);

  // Has the next launch's log-in page, once measured, send `client` on to
  // `next_path` (the product through a hand-off address); the address its
  // link will have.
  std::string SendNextLaunchTo(Client client, const std::string& next_path);

  // Times the log-in page's first paint and its load, then lets the page on
  // to `next_page` and times the way there; memory after each page when
  // asked, and a canvas page's frame rate, with what the screen shows of it
  // then.
  void FollowLaunch(GPid pid,
                    Clock::time_point start,
                    const std::string& next_page,
                    bool measure_memory,
                    Launch& launch,
                    const std::function<void()>& on_next_page = nullptr);

  // When the log-in page first painted, from its report of how long ago
  // that was (which may come after its load event's).
  std::optional<double> FirstPaint(Clock::time_point start) const;

  // How many pixels of `colour` the whole screen shows now; the screen is
  // kept as NAME.
  std::optional<double> PixelsOnScreen(std::uint32_t colour,
                                       const std::string& name) const;

  // Reads the screen again and again until it shows the log-in page: how
  // long after `start` the first read that saw it was asked for. A read is
  // asked for once the one before has come, and kScreenReadInterval after
  // it was asked for: the time is good to one read's length. The screen
  // that showed the page is kept as NAME-login.
  std::optional<double> WhenLoginShown(Clock::time_point start,
                                       const std::string& name);

  // Keeps `screen` as NAME.png in the screenshot folder, if one was asked
  // for.
  void Keep(GdkPixbuf* screen, const std::string& name) const;

  // What the pages reported of themselves: the viewport `next_page` saw
  // (the client's sizes the others' windows), its own timeline, and the
  // canvas's frame rate where it drew at the viewport's size.
  void ReadPageReports(Client client,
                       const std::string& next_page,
                       Launch& launch);

  const std::string product_;
  const std::string peer_;
  const std::string screenshot_folder_;
  demo::DemoPortal portal_;
  const desktop::Kind desktop_;
  const std::unique_ptr<desktop::WindowWatch> window_watch_;
  const bool have_peer_;
  Viewport game_viewport_;
  std::map<Client, std::string> viewports_;
  int launches_ = 0;
};

}  // namespace bench

#endif  // BENCH_PORTAL_LAUNCHER_H_
