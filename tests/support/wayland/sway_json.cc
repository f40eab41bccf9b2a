/*
 * Puts one request to sway over a connection made for that call alone, and hands back the reply as
 * a parser that owns the JSON tree. A failure to connect or to parse is recorded as a test failure
 * here, so callers need only check for null. SwayCommand builds on AskSway and also reads the
 * result of each command.
 */
#include "tests/support/wayland/sway_json.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace test_support {

platform::GObjectPtr<JsonParser> AskSway(SwayRequest request,
                                         const std::string& payload) {
  std::string answer;
  try {
    // The connection lasts for this statement only and has subscribed to nothing, so no event can
    // come ahead of the reply.
    answer = SwayIpc().Ask(request, payload);
  } catch (const std::runtime_error& problem) {
    ADD_FAILURE() << problem.what();
    return platform::GObjectPtr<JsonParser>();
  }
  g_autoptr(GError) error = nullptr;
  platform::GObjectPtr<JsonParser> parser(json_parser_new());
  if (!json_parser_load_from_data(parser.get(), answer.c_str(), -1, &error)) {
    ADD_FAILURE() << "sway's answer is not JSON: " << error->message;
    return platform::GObjectPtr<JsonParser>();
  }
  return parser;
}

bool SwayCommand(const std::string& command) {
  // The array and objects read below belong to this parser, so it has to outlive them.
  const platform::GObjectPtr<JsonParser> answer =
      AskSway(SwayRequest::kRunCommand, command);
  if (!answer) {
    return false;
  }
  // One result per command of the line.
  JsonArray* results = json_node_get_array(json_parser_get_root(answer.get()));
  for (guint index = 0; index < json_array_get_length(results); ++index) {
    JsonObject* result = json_array_get_object_element(results, index);
    if (!json_object_get_boolean_member(result, "success")) {
      ADD_FAILURE() << "sway refused \"" << command << "\": "
                    << json_object_get_string_member_with_default(
                           result, "error", "no reason given");
      return false;
    }
  }
  return true;
}

}  // namespace test_support
