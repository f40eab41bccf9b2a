#include "tests/support/wayland/sway_ipc.h"

#include <gtest/gtest.h>

namespace test_support {

std::optional<std::string> Swaymsg(std::vector<const char*> arguments,
                                   std::string& why) {
  arguments.insert(arguments.begin(), "swaymsg");
  arguments.push_back(nullptr);
  g_autofree char* output = nullptr;
  g_autoptr(GError) error = nullptr;
  gint status = 0;
  if (!g_spawn_sync(nullptr, const_cast<char**>(arguments.data()), nullptr,
                    static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH |
                                             G_SPAWN_STDERR_TO_DEV_NULL),
                    nullptr, nullptr, &output, nullptr, &status, &error) ||
      !g_spawn_check_wait_status(status, nullptr)) {
    why = "swaymsg failed: " + std::string(error ? error->message : "") +
          (output ? output : "");
    return std::nullopt;
  }
  return output;
}

platform::GObjectPtr<JsonParser> SwayJson(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "-r");
  std::string why;
  const std::optional<std::string> output = Swaymsg(arguments, why);
  if (!output) {
    ADD_FAILURE() << why;
    return platform::GObjectPtr<JsonParser>();
  }
  g_autoptr(GError) error = nullptr;
  platform::GObjectPtr<JsonParser> parser(json_parser_new());
  if (!json_parser_load_from_data(parser.get(), output->c_str(), -1, &error)) {
    ADD_FAILURE() << "sway's answer is not JSON: " << error->message;
    return platform::GObjectPtr<JsonParser>();
  }
  return parser;
}

}  // namespace test_support
