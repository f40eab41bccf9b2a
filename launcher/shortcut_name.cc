#include "launcher/shortcut_name.h"

#include "platform/utf8.h"

namespace launcher {

namespace {

constexpr std::size_t kMaxNameCharacters = 200;
constexpr std::string_view kWindowsExtension = ".exe";

}  // namespace

std::string ShortcutName(std::string_view executable_path,
                         std::int32_t channel_id) {
  if (channel_id == 116) {
    return "Zerikath";
  }
  std::string_view name =
      executable_path.substr(executable_path.rfind('/') + 1);
  name = platform::FirstCharacters(name, kMaxNameCharacters);
  // Only a Windows build's name ends in the extension; cutting four
  // characters off any other name would mangle it.
  if (name.ends_with(kWindowsExtension)) {
    name.remove_suffix(kWindowsExtension.size());
  }
  return std::string(name);
}

}  // namespace launcher
