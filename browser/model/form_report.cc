/*
 * Reads a form report, a JSON object of fixed shape, into a FormReport. ParseFormReport checks the
 * size and then drives one ReportReader, which holds the unread rest of the input and is passed by
 * reference to ReadEntries and ReadEntry. Each successful read moves that position forward, so
 * calls must follow the order of the text. There is no general JSON tree: an unknown key, a
 * repeated key or a value of the wrong type ends the parse with nothing.
 */
#include "browser/model/form_report.h"

#include <cstdint>
#include <utility>

#include "browser/model/hex_digit.h"

namespace browser {

namespace {

// Reads the report's JSON from the front, one token at a time; every read
// that fails leaves the whole report unread.
class ReportReader {
 public:
  // Keeps a view, not a copy, so the JSON text must outlive the reader.
  explicit ReportReader(std::string_view json) : rest_(json) {}

  bool AtEnd() {
    SkipSpace();
    return rest_.empty();
  }

  // When `c` is not next, only white space has been consumed, so the caller can go on to try
  // another token.
  bool Take(char c) {
    SkipSpace();
    if (rest_.empty() || rest_.front() != c) {
      return false;
    }
    rest_.remove_prefix(1);
    return true;
  }

  // Does not check what follows the word; text such as "nullx" fails when the caller then asks for
  // the closing bracket.
  bool TakeNull() {
    SkipSpace();
    if (!rest_.starts_with("null")) {
      return false;
    }
    rest_.remove_prefix(4);
    return true;
  }

  std::optional<std::string> String() {
    if (!Take('"')) {
      return std::nullopt;
    }
    std::string text;
    for (;;) {
      // Copies the longest run without quotes, escapes or control characters in one go. Bytes of
      // 0x80 and above count as plain, so UTF-8 text passes through without being checked.
      std::size_t plain = 0;
      while (plain < rest_.size() && IsPlain(rest_[plain])) {
        ++plain;
      }
      text.append(rest_.substr(0, plain));
      rest_.remove_prefix(plain);
      if (rest_.empty()) {
        return std::nullopt;
      }
      const char c = rest_.front();
      rest_.remove_prefix(1);
      if (c == '"') {
        return text;
      }
      // A control character must be escaped in JSON.
      if (c != '\\' || !Escape(text)) {
        return std::nullopt;
      }
    }
  }

 private:
  // The cast keeps bytes of 0x80 and above from comparing as negative where char is signed, which
  // would make them look like control characters.
  static bool IsPlain(char c) {
    return c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20;
  }

  void SkipSpace() {
    while (!rest_.empty() && (rest_.front() == ' ' || rest_.front() == '\t' ||
                              rest_.front() == '\n' || rest_.front() == '\r')) {
      rest_.remove_prefix(1);
    }
  }

  // After a backslash: the escaped character, added to `text` in UTF-8.
  bool Escape(std::string& text) {
    if (rest_.empty()) {
      return false;
    }
    const char c = rest_.front();
    rest_.remove_prefix(1);
    switch (c) {
      case '"':
      case '\\':
      case '/':
        text += c;
        return true;
      case 'b':
        text += '\b';
        return true;
      case 'f':
        text += '\f';
        return true;
      case 'n':
        text += '\n';
        return true;
      case 'r':
        text += '\r';
        return true;
      case 't':
        text += '\t';
        return true;
      case 'u':
        return CodePoint(text);
      default:
        return false;
    }
  }

  // Consumes the four digits only when all are valid, so a failed call leaves the position where
  // it was. "20ac" gives 0x20AC.
  std::optional<std::uint32_t> HexUnit() {
    if (rest_.size() < 4) {
      return std::nullopt;
    }
    std::uint32_t unit = 0;
    for (int i = 0; i < 4; ++i) {
      const int digit = HexDigitValue(rest_[i]);
      if (digit < 0) {
        return std::nullopt;
      }
      unit = (unit << 4) | static_cast<std::uint32_t>(digit);
    }
    rest_.remove_prefix(4);
    return unit;
  }

  // After "\u": a UTF-16 unit, or a pair of them. A surrogate without its
  // other half, which a script's string may hold, becomes U+FFFD, as the
  // engine writes it in UTF-8.
  bool CodePoint(std::string& text) {
    const std::optional<std::uint32_t> unit = HexUnit();
    if (!unit) {
      return false;
    }
    std::uint32_t code_point = *unit;
    if (code_point >= 0xD800 && code_point <= 0xDBFF &&
        rest_.starts_with("\\u")) {
      // Remembers the place before the second escape, which may turn out not to be a low
      // surrogate.
      std::string_view saved = rest_;
      rest_.remove_prefix(2);
      const std::optional<std::uint32_t> low = HexUnit();
      if (low && *low >= 0xDC00 && *low <= 0xDFFF) {
        code_point = 0x10000 + ((code_point - 0xD800) << 10) + (*low - 0xDC00);
      } else {
        rest_ = saved;
      }
    }
    if (code_point >= 0xD800 && code_point <= 0xDFFF) {
      code_point = 0xFFFD;
    }
    AppendUtf8(text, code_point);
    return true;
  }

  // Expects no surrogates, which CodePoint has replaced by now. The first byte tells the length
  // and each later byte carries six bits: 0x20AC becomes E2 82 AC.
  static void AppendUtf8(std::string& text, std::uint32_t code_point) {
    if (code_point < 0x80) {
      text += static_cast<char>(code_point);
    } else if (code_point < 0x800) {
      text += static_cast<char>(0xC0 | (code_point >> 6));
      text += static_cast<char>(0x80 | (code_point & 0x3F));
    } else if (code_point < 0x10000) {
      text += static_cast<char>(0xE0 | (code_point >> 12));
      text += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
      text += static_cast<char>(0x80 | (code_point & 0x3F));
    } else {
      text += static_cast<char>(0xF0 | (code_point >> 18));
      text += static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
      text += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
      text += static_cast<char>(0x80 | (code_point & 0x3F));
    }
  }

  std::string_view rest_;
};

// One entry: [name, value, null or file name].
std::optional<FormEntry> ReadEntry(ReportReader& reader) {
  FormEntry entry;
  std::optional<std::string> name;
  std::optional<std::string> value;
  // The short-circuit keeps the reads in text order and stops at the first that fails.
  if (!reader.Take('[') || !(name = reader.String()) || !reader.Take(',') ||
      !(value = reader.String()) || !reader.Take(',')) {
    return std::nullopt;
  }
  entry.name = std::move(*name);
  entry.value = std::move(*value);
  // Null leaves the file name unset, which marks a text entry. An empty string still makes it a
  // file entry.
  if (!reader.TakeNull()) {
    entry.filename = reader.String();
    if (!entry.filename) {
      return std::nullopt;
    }
  }
  if (!reader.Take(']')) {
    return std::nullopt;
  }
  return entry;
}

// On failure `entries` may hold those read so far; the caller then discards the whole report.
bool ReadEntries(ReportReader& reader, std::vector<FormEntry>& entries) {
  if (!reader.Take('[')) {
    return false;
  }
  if (reader.Take(']')) {
    return true;
  }
  do {
    // Checked before each read, so exactly kMaxFormReportEntries entries are accepted and one more
    // fails the report.
    if (entries.size() == kMaxFormReportEntries) {
      return false;
    }
    std::optional<FormEntry> entry = ReadEntry(reader);
    if (!entry) {
      return false;
    }
    // After a comma another entry must follow, so a trailing comma is refused.
    entries.push_back(std::move(*entry));
  } while (reader.Take(','));
  return reader.Take(']');
}

}  // namespace

std::optional<FormReport> ParseFormReport(std::string_view json) {
  if (json.size() > kMaxFormReportBytes) {
    return std::nullopt;
  }
  ReportReader reader(json);
  if (!reader.Take('{')) {
    return std::nullopt;
  }
  FormReport report;
  std::optional<std::string> enctype;
  std::optional<std::string> charset;
  std::optional<std::string> sender;
  // These flags record that a key was seen, since an empty action or an empty entry list is valid
  // and could not be told from a missing one. For the other keys the optionals do the same.
  bool has_action = false;
  bool has_entries = false;
  // The keys may come in any order. An empty object fails at once because a key is required.
  do {
    const std::optional<std::string> key = reader.String();
    if (!key || !reader.Take(':')) {
      return std::nullopt;
    }
    if (*key == "action" && !has_action) {
      std::optional<std::string> action = reader.String();
      if (!action) {
        return std::nullopt;
      }
      report.action = std::move(*action);
      has_action = true;
    } else if (*key == "enctype" && !enctype) {
      if (!(enctype = reader.String())) {
        return std::nullopt;
      }
    } else if (*key == "charset" && !charset) {
      if (!(charset = reader.String())) {
        return std::nullopt;
      }
    } else if (*key == "sender" && !sender) {
      if (!(sender = reader.String())) {
        return std::nullopt;
      }
    } else if (*key == "entries" && !has_entries) {
      if (!ReadEntries(reader, report.form.entries)) {
        return std::nullopt;
      }
      has_entries = true;
    } else {
      // Reached for unknown keys and also for a second copy of a known one.
      return std::nullopt;
    }
  } while (reader.Take(','));
  // All five keys are required, and nothing but white space may follow the closing brace.
  if (!reader.Take('}') || !reader.AtEnd() || !has_action || !has_entries ||
      !enctype || !charset || !sender) {
    return std::nullopt;
  }
  report.sender = std::move(*sender);
  report.form.enctype = EnctypeFromAttribute(*enctype);
  // An empty charset leaves the form's default of utf-8 in place.
  if (!charset->empty()) {
    report.form.charset = std::move(*charset);
  }
  return report;
}

}  // namespace browser
