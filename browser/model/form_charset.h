#ifndef BROWSER_MODEL_FORM_CHARSET_H_
#define BROWSER_MODEL_FORM_CHARSET_H_

#include <optional>
#include <string>
#include <string_view>

namespace browser {

// The text encoding a form sends its fields in, by the names web pages and
// the engine use for them ("utf-8", "gbk", "big5", "windows-1252").

// Whether `charset` is UTF-8, the encoding every text here is in.
bool IsUtf8(std::string_view charset);

// The UTF-8 `text` in `charset`, each character it cannot hold written as a
// decimal character reference ("&#128512;"), as a form submission sends it;
// nothing when this system cannot encode in `charset`.
std::optional<std::string> EncodeText(std::string_view text,
                                      std::string_view charset);

// `bytes` in `charset` as UTF-8; nothing when they are not text in it or this
// system cannot decode it.
std::optional<std::string> DecodeText(std::string_view bytes,
                                      std::string_view charset);

}  // namespace browser

#endif  // BROWSER_MODEL_FORM_CHARSET_H_
