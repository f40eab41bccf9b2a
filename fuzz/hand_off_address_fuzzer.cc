// Any address a page can navigate to, through the hand-off rules.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/fuzz_target.h"
#include "launcher/hand_off_address.h"
#include "launcher/web_address.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string_view url(reinterpret_cast<const char*>(data), size);
  const launcher::GameStart start = launcher::GameStartFor(url);
  if (launcher::IsHandOffAddress(url) !=
      (start == launcher::GameStart::kHandOff)) {
    std::abort();
  }
  // The game address is the address's own end, cut between characters.
  const std::string game = launcher::GameAddressOf(url);
  if (!url.ends_with(game)) {
    std::abort();
  }
  // The engine trims spaces and control characters at either end, so they
  // cannot make a web address of what is none, nor the other way round.
  if (launcher::IsWebAddress(game) !=
      launcher::IsWebAddress(" \x01" + game + "\x1f ")) {
    std::abort();
  }
  return 0;
}
