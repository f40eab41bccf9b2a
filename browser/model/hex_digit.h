#ifndef BROWSER_MODEL_HEX_DIGIT_H_
#define BROWSER_MODEL_HEX_DIGIT_H_

namespace browser {

// The value of a hexadecimal digit in either letter case, as escapes in
// addresses, form bodies and JSON write them; -1 for any other character.
inline int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

}  // namespace browser

#endif  // BROWSER_MODEL_HEX_DIGIT_H_
