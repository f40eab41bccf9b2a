/*
 * Puts launch results into words for the log, one line a launch, with columns padded so that
 * successive lines are easy to compare.
 */
#include "bench/launch.h"

#include <cstdio>

namespace bench {

const char* NameOf(Client client) {
  switch (client) {
    case Client::kFloor:
      return "floor";
    case Client::kProduct:
      return "product";
    case Client::kPeer:
      return "chromium";
  }
  return "";
}

std::string Text(const std::optional<double>& value) {
  // std::to_string prints six decimals, so 1.5 appears as 1.500000.
  return value ? std::to_string(*value) : "-";
}

void LogLaunch(const std::string& next_path, const Launch& launch) {
  // The temporary strings behind these c_str() pointers live until the whole call has ended.
  std::fprintf(stderr,
               "  %-20s %-22s load %s paint %s map %s handoff %s fps %s %s"
               "canvas on screen %s %s\n",
               launch.label.c_str(), next_path.c_str(),
               Text(launch.to_load).c_str(), Text(launch.to_paint).c_str(),
               Text(launch.to_map).c_str(), Text(launch.hand_off).c_str(),
               Text(launch.fps).c_str(),
               launch.path.empty() ? "" : ("(" + launch.path + ") ").c_str(),
               Text(launch.canvas_on_screen).c_str(), launch.viewport.c_str());
}

}  // namespace bench
