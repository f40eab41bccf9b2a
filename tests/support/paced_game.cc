#include "tests/support/paced_game.h"

#include <glib.h>

#include <cstdlib>

namespace test_support {

namespace {

std::string Field(const ServedRequest& request, const char* name) {
  g_autoptr(GHashTable) fields = g_uri_parse_params(
      request.query.c_str(), -1, "&", G_URI_PARAMS_NONE, nullptr);
  const auto* value =
      fields ? static_cast<const char*>(g_hash_table_lookup(fields, name))
             : nullptr;
  return value ? value : "";
}

}  // namespace

std::optional<ServedRequest> VisibilityReport(
    const std::vector<ServedRequest>& reports,
    const std::string& state) {
  bool hidden = false;
  for (const ServedRequest& report : reports) {
    const std::string reported = Field(report, "state");
    if (reported == state && (hidden || state == "hidden")) {
      return report;
    }
    hidden = hidden || reported == "hidden";
  }
  return std::nullopt;
}

double TicksPerSecond(const ServedRequest& report) {
  const double ticks = std::atof(Field(report, "ticks").c_str());
  const double seconds = std::atof(Field(report, "ms").c_str()) / 1000;
  return ticks / seconds;
}

}  // namespace test_support
