#ifndef FUZZ_FUZZ_TARGET_H_
#define FUZZ_FUZZ_TARGET_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

// What libFuzzer calls with each input; a target aborts on a broken rule.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size);

namespace fuzz {

// The next part of an input that holds several texts, up to a NUL byte,
// which none of them can hold; the rest stays in `input`.
inline std::string_view TakePart(std::string_view& input) {
  const std::size_t end = input.find('\0');
  const std::string_view part = input.substr(0, end);
  input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
  return part;
}

}  // namespace fuzz

#endif  // FUZZ_FUZZ_TARGET_H_
