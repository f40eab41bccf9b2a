/*
 * Builds one group of figures for each way of launching and sprite count, fills the groups round
 * by round, and flattens them into table rows. Frame rates and pixel counts are stored as samples
 * at once, while WebGL use is only counted during the rounds and becomes a percentage when the
 * rows are asked for. The groups are reached by index, so the constructor and MeasureRound must
 * walk the same two arrays in the same order.
 */
#include "bench/webgl_figures.h"

#include <iterator>
#include <string>

namespace bench {

namespace {

// How the clients are launched for one set of the figures.
struct Way {
  // After the figures' names.
  const char* name;
  // Where this is false the floor is skipped, so it has no samples in that way's figures.
  bool with_floor;
  LaunchSetUp product;
  LaunchSetUp peer;
};

const Way kWays[] = {
    {"", true, {}, {}},
    {", WebGL asked for (product ZERIKATH_WEBGL=1, chromium "
     "--enable-unsafe-swiftshader)",
     false,
     {"webgl-asked-for", {"ZERIKATH_WEBGL=1"}, {}},
     {"webgl-asked-for", {}, {"--enable-unsafe-swiftshader"}}},
};

}  // namespace

WebGlFigures::WebGlFigures() {
  for (const Way& way : kWays) {
    std::vector<Group>& groups = groups_.emplace_back();
    for (const int sprites : kDrawingSpriteCounts) {
      const std::string page =
          "WebGL page, " + std::to_string(sprites) + " sprites" + way.name;
      // Filled by position: the three figures in the order Group declares them, then its two empty
      // maps.
      groups.push_back({{page, "fps", {}},
                        {page + ": launches that drew with WebGL", "%", {}},
                        {page + ", on screen after: pixels of one of its "
                                "colours",
                         "px",
                         {}},
                        {},
                        {}});
    }
  }
}

void WebGlFigures::MeasureRound(ClientLauncher& launcher) {
  for (size_t count = 0; count < std::size(kDrawingSpriteCounts); ++count) {
    const std::string path = std::string(kPath) + "?sprites=" +
                             std::to_string(kDrawingSpriteCounts[count]);
    // Both ways of one sprite count run back to back, although the table lists all counts of one
    // way first.
    for (size_t way = 0; way < std::size(kWays); ++way) {
      Group& group = groups_[way][count];
      for (const Client client : launcher.Clients()) {
        if (client == Client::kFloor && !kWays[way].with_floor) {
          continue;
        }
        const LaunchSetUp set_up = client == Client::kProduct
                                       ? kWays[way].product
                                   : client == Client::kPeer ? kWays[way].peer
                                                             : LaunchSetUp{};
        const DrawingMeasure measure =
            launcher.MeasureDrawing(client, path, set_up);
        if (measure.fps) {
          group.fps.samples[client].push_back(*measure.fps);
        }
        if (measure.sprites_on_screen) {
          group.sprites_on_screen.samples[client].push_back(
              *measure.sprites_on_screen);
        }
        if (!measure.path.empty()) {
          ++group.launches[client];
          // Adding 0 still creates the client's entry, which the at() in Figures() relies on.
          group.webgl_launches[client] += measure.path == "webgl" ? 1 : 0;
        }
      }
    }
  }
}

std::vector<Figure> WebGlFigures::Figures() const {
  std::vector<Figure> figures;
  for (const std::vector<Group>& groups : groups_) {
    for (const Group& group : groups) {
      // A copy takes the percentage, so calling this again after another round doesn't pile up
      // samples.
      Figure drew_with_webgl = group.drew_with_webgl;
      for (const auto& [client, launches] : group.launches) {
        // Three WebGL launches of four give 75. A client is in the map only after a counted
        // launch, so the divisor is at least 1.
        drew_with_webgl.samples[client].push_back(
            100.0 * group.webgl_launches.at(client) / launches);
      }
      figures.insert(figures.end(),
                     {group.fps, drew_with_webgl, group.sprites_on_screen});
    }
  }
  return figures;
}

}  // namespace bench
