// Any bytes a process of the same user sends a profile's owner.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_target.h"
#include "profiles/show_request.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::optional<std::string> startup_id =
      profiles::ParseShowRequest(input);
  if (!startup_id) {
    return 0;
  }
  // What reaches the window system is printable ASCII without blanks, and a
  // request made again from it reads back the same.
  for (const char c : *startup_id) {
    if (c <= ' ' || c > '~') {
      std::abort();
    }
  }
  if (profiles::ParseShowRequest(profiles::ShowRequestText(*startup_id)) !=
      startup_id) {
    std::abort();
  }
  return 0;
}
