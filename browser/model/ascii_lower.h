#ifndef BROWSER_MODEL_ASCII_LOWER_H_
#define BROWSER_MODEL_ASCII_LOWER_H_

#include <string>
#include <string_view>

namespace browser {

// `text` with its ASCII letters in lower case, as names on the web (schemes,
// header names, content types, encodings) compare.
inline std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return lower;
}

}  // namespace browser

#endif  // BROWSER_MODEL_ASCII_LOWER_H_
