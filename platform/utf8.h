#ifndef PLATFORM_UTF8_H_
#define PLATFORM_UTF8_H_

#include <cstddef>
#include <string_view>

namespace platform {

// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or
// values past U+10FFFF).
bool IsValidUtf8(std::string_view text);

// The first `count` characters of `text`, never ending inside a character.
// A byte that starts no well-formed character counts as one character.
std::string_view FirstCharacters(std::string_view text, std::size_t count);

}  // namespace platform

#endif  // PLATFORM_UTF8_H_
