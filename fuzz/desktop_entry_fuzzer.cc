// Any name, program path and icon through the desktop entry the launcher
// writes, read back with GLib's own parsers as a desktop would.
#include <glib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_target.h"
#include "platform/desktop_entry_text.h"

namespace {

constexpr char kGroup[] = "Desktop Entry";

std::string Value(GKeyFile* file, const char* key) {
  g_autofree char* value = g_key_file_get_string(file, kGroup, key, nullptr);
  if (!value) {
    std::abort();
  }
  return value;
}

// The command line the launcher of a desktop runs: the Exec value split as a
// shell would, each "%%" then a '%'.
std::vector<std::string> CommandLine(const std::string& exec) {
  int argc = 0;
  g_auto(GStrv) argv = nullptr;
  if (!g_shell_parse_argv(exec.c_str(), &argc, &argv, nullptr)) {
    std::abort();
  }
  std::vector<std::string> command;
  for (int i = 0; i < argc; ++i) {
    std::string argument;
    for (const char* c = argv[i]; *c; ++c) {
      argument += *c;
      if (c[0] == '%' && c[1] == '%') {
        ++c;
      }
    }
    command.push_back(argument);
  }
  return command;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string name(fuzz::TakePart(input));
  const std::string program(fuzz::TakePart(input));
  const std::string icon(input.substr(0, input.find('\0')));
  const std::optional<std::string> text =
      platform::ApplicationEntryText(name, program, icon);
  if (!text) {
    return 0;
  }
  g_autoptr(GKeyFile) file = g_key_file_new();
  if (!g_key_file_load_from_data(file, text->data(), text->size(),
                                 G_KEY_FILE_NONE, nullptr)) {
    std::abort();
  }
  if (Value(file, "Name") != name || Value(file, "Icon") != icon) {
    std::abort();
  }
  const std::vector<std::string> command = CommandLine(Value(file, "Exec"));
  const std::vector<std::string> expected =
      program.find('%') == std::string::npos
          ? std::vector<std::string>{program}
          : std::vector<std::string>{"/bin/sh", "-c", "exec \"$0\"", program};
  if (command != expected) {
    std::abort();
  }
  return 0;
}
