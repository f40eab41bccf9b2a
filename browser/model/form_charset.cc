#include "browser/model/form_charset.h"

#include <iconv.h>

#include <cerrno>
#include <cstddef>
#include <utility>

#include "browser/model/ascii_lower.h"

namespace browser {

namespace {

// The system's converter for a web encoding. Where the web's encoding of a
// name holds more than the system's of the same name (the euro sign in GBK,
// the vendor rows of Shift_JIS), the converter for the larger set.
std::string SystemName(std::string_view charset) {
  static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
      {"gbk", "CP936"},
      {"gb2312", "CP936"},
      {"big5", "BIG5-HKSCS"},
      {"shift_jis", "CP932"},
      {"euc-kr", "CP949"},
      {"iso-8859-8-i", "ISO-8859-8"},
      {"x-mac-cyrillic", "MAC-CYRILLIC"},
  };
  const std::string name = AsciiLower(charset);
  for (const auto& [web, system] : kNames) {
    if (name == web) {
      return std::string(system);
    }
  }
  return name;
}

// An open converter, closed with its scope.
class Converter {
 public:
  // An empty name would mean the locale's encoding to the system.
  Converter(const std::string& to, const std::string& from)
      : cd_(to.empty() || from.empty() ? reinterpret_cast<iconv_t>(-1)
                                       : iconv_open(to.c_str(), from.c_str())) {
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  ~Converter() {
    if (ok()) {
      iconv_close(cd_);
    }
  }

  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts from `in` as far as it can, appending to `out`; the errno of
  // the stop, or 0 at the end of `in`.
  int Convert(std::string_view& in, std::string& out) {
    char buffer[256];
    while (!in.empty()) {
      char* source = const_cast<char*>(in.data());
      std::size_t source_left = in.size();
      char* target = buffer;
      std::size_t target_left = sizeof buffer;
      const std::size_t result =
          iconv(cd_, &source, &source_left, &target, &target_left);
      const int error = result == static_cast<std::size_t>(-1) ? errno : 0;
      out.append(buffer, static_cast<std::size_t>(target - buffer));
      in.remove_prefix(in.size() - source_left);
      if (error != 0 && error != E2BIG) {
        return error;
      }
    }
    // The shift state back to its start, for encodings that have one.
    char* target = buffer;
    std::size_t target_left = sizeof buffer;
    iconv(cd_, nullptr, nullptr, &target, &target_left);
    out.append(buffer, static_cast<std::size_t>(target - buffer));
    return 0;
  }

 private:
  iconv_t cd_;
};

// The code point of the UTF-8 sequence at the start of `text`, and its
// length; text here has been through the engine, so it is valid UTF-8.
std::pair<char32_t, std::size_t> FirstCharacter(std::string_view text) {
  const auto byte = static_cast<unsigned char>(text[0]);
  const std::size_t length = byte < 0x80   ? 1
                             : byte < 0xE0 ? 2
                             : byte < 0xF0 ? 3
                                           : 4;
  if (length > text.size()) {
    return {byte, 1};
  }
  char32_t code = length == 1 ? byte : byte & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    code = (code << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
  }
  return {code, length};
}

}  // namespace

bool IsUtf8(std::string_view charset) {
  const std::string name = AsciiLower(charset);
  return name == "utf-8" || name == "utf8";
}

std::optional<std::string> EncodeText(std::string_view text,
                                      std::string_view charset) {
  if (IsUtf8(charset)) {
    return std::string(text);
  }
  Converter converter(SystemName(charset), "UTF-8");
  if (!converter.ok()) {
    return std::nullopt;
  }
  std::string out;
  while (converter.Convert(text, out) != 0) {
    if (text.empty()) {
      break;
    }
    // A character the encoding cannot hold.
    const auto [code, length] = FirstCharacter(text);
    out += "&#" + std::to_string(static_cast<unsigned long>(code)) + ";";
    text.remove_prefix(length);
  }
  return out;
}

std::optional<std::string> DecodeText(std::string_view bytes,
                                      std::string_view charset) {
  Converter converter("UTF-8", IsUtf8(charset) ? "UTF-8" : SystemName(charset));
  std::string out;
  if (!converter.ok() || converter.Convert(bytes, out) != 0) {
    return std::nullopt;
  }
  return out;
}

}  // namespace browser
