// Any log-in request to the demo portal: its content type, body and cookies.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "demo/player_name.h"
#include "fuzz/fuzz_target.h"
#include "platform/utf8.h"

namespace {

std::size_t Characters(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) {
    count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string_view content_type = fuzz::TakePart(input);
  const std::string_view cookies = fuzz::TakePart(input);
  const std::optional<std::string> name =
      demo::PlayerName(content_type, input, cookies);
  if (!name) {
    return 0;
  }
  // What the game page greets: well-formed text, not blank at either end,
  // and no longer than a name may be.
  constexpr std::string_view kBlanks = " \t\r\n";
  if (name->empty() || !platform::IsValidUtf8(*name) ||
      kBlanks.find(name->front()) != std::string_view::npos ||
      kBlanks.find(name->back()) != std::string_view::npos ||
      Characters(*name) > demo::kPlayerNameMaxCharacters) {
    std::abort();
  }
  return 0;
}
