/*
 * Turns form entries into request bodies and back for the three form encodings. EncodeForm
 * converts the text to the target charset first and only then adds separators and escapes.
 * DecodeForm runs the other way: it picks a parser by content type, splits and unescapes the raw
 * bytes, and converts each field to UTF-8 last. Both directions share ConvertEntries, which takes
 * the conversion function as an argument, and the private helpers come in pairs that must stay in
 * step, such as the escaping and unescaping of multipart names.
 */
#include "browser/model/form_encoding.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <utility>

#include "browser/model/ascii_lower.h"
#include "browser/model/form_charset.h"
#include "browser/model/hex_digit.h"

namespace browser {

namespace {

constexpr std::string_view kCrLf = "\r\n";

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
    text.remove_prefix(1);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
    text.remove_suffix(1);
  }
  return text;
}

// Form submission turns every lone CR or LF in names and text values into a
// CR LF pair before encoding, whatever the encoding.
std::string NormalizeNewlines(std::string_view text) {
  // The reserved size is a lower bound, since each lone CR or LF grows by one byte. For example,
  // "a\nb" becomes the four bytes a, CR, LF, b.
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += kCrLf;
      // The LF of an existing pair is skipped here; otherwise the next turn would write a second
      // line break for it.
      if (i + 1 < text.size() && text[i + 1] == '\n') {
        ++i;
      }
    } else if (text[i] == '\n') {
      out += kCrLf;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The application/x-www-form-urlencoded byte serializer: only ASCII letters,
// digits and *-._ stay as they are, a space becomes '+'.
void AppendUrlEncoded(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char c : text) {
    // The cast comes first because isalnum needs a non-negative value, and so that the shift below
    // gives an index from 0 to 15. The byte 0xE9 is written as %E9.
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '*' || c == '-' || c == '.' || c == '_') {
      out += c;
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
}

// Reverses AppendUrlEncoded, but is lenient: a percent sign without two hex digits after it is
// kept as plain text, so "50%+x" reads as "50% x". The result is raw bytes in the form's charset,
// not yet UTF-8.
std::string UrlDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() &&
               HexDigitValue(text[i + 1]) >= 0 &&
               HexDigitValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexDigitValue(text[i + 1]) * 16 +
                               HexDigitValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Multipart names and file names escape only what would end the quoted
// string or the header line.
std::string EscapeMultipartName(std::string_view name) {
  // A percent sign passes through unchanged. Names arrive with their newlines already normalized,
  // so a lone LF in one ends up as %0D%0A, while a file name's lone LF is written as %0A.
  std::string out;
  for (const char c : name) {
    switch (c) {
      case '"':
        out += "%22";
        break;
      case '\n':
        out += "%0A";
        break;
      case '\r':
        out += "%0D";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Undoes just the three sequences that EscapeMultipartName writes, and matches them in upper case.
// Other percent sequences stay as they are: "%41" comes out as "%41", not "A".
std::string UnescapeMultipartName(std::string_view name) {
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const std::string_view rest = name.substr(i);
    if (rest.starts_with("%22")) {
      out += '"';
      i += 2;
    } else if (rest.starts_with("%0A")) {
      out += '\n';
      i += 2;
    } else if (rest.starts_with("%0D")) {
      out += '\r';
      i += 2;
    } else {
      out += name[i];
    }
  }
  return out;
}

// The value of parameter `key` in a header such as
// `form-data; name="a"; filename="b"`.
std::optional<std::string> HeaderParameter(std::string_view header,
                                           std::string_view key) {
  // The index may equal the header's size on entry or on return, so callers check it before they
  // read a character.
  const auto skip_blanks = [&header](std::size_t i) {
    while (i < header.size() && (header[i] == ' ' || header[i] == '\t')) {
      ++i;
    }
    return i;
  };
  // Whatever comes before the first semicolon is the main value, such as form-data, and is never
  // matched as a parameter.
  std::size_t i = header.find(';');
  while (i != std::string_view::npos) {
    i = skip_blanks(i + 1);
    const std::size_t name_start = i;
    while (i < header.size() && header[i] != '=' && header[i] != ';') {
      ++i;
    }
    // The name found is lowered but `key` is not, so callers must pass `key` in lower case. The
    // value keeps its case, which matters for a boundary.
    const std::string name =
        AsciiLower(Trim(header.substr(name_start, i - name_start)));
    // Stays empty for a parameter without an equals sign, which still counts as present.
    std::string value;
    if (i < header.size() && header[i] == '=') {
      i = skip_blanks(i + 1);
      if (i < header.size() && header[i] == '"') {
        // The next quote closes the value, with no backslash escapes. This works for names written
        // by EncodeForm because their own quotes were turned into %22. Semicolons inside the
        // quotes are part of the value.
        const std::size_t close = header.find('"', i + 1);
        if (close == std::string_view::npos) {
          return std::nullopt;
        }
        value = std::string(header.substr(i + 1, close - i - 1));
        i = close + 1;
      } else {
        const std::size_t end = header.find(';', i);
        // Without a further semicolon `end` is npos, and the large count that results is cut by
        // substr to the rest of the header.
        value = std::string(Trim(header.substr(i, end - i)));
        i = end == std::string_view::npos ? header.size() : end;
      }
    }
    if (name == key) {
      return value;
    }
    // Moves on to the next semicolon, ignoring stray text after a closing quote. At the end of the
    // header this finds npos and the loop stops.
    i = header.find(';', i);
  }
  return std::nullopt;
}

// Never fails: empty pairs, as in "a=1&&b=2", are skipped, and a pair without an equals sign
// becomes a name with an empty value. The optional return type matches the other decoders.
std::optional<std::vector<FormEntry>> DecodeUrlEncoded(std::string_view body) {
  std::vector<FormEntry> entries;
  while (!body.empty()) {
    const std::size_t amp = body.find('&');
    const std::string_view pair = body.substr(0, amp);
    body = amp == std::string_view::npos ? std::string_view()
                                         : body.substr(amp + 1);
    if (pair.empty()) {
      continue;
    }
    // Splits at the first equals sign and before unescaping, so an encoded %3D or %26 inside a
    // field cannot be taken for a separator.
    const std::size_t equals = pair.find('=');
    FormEntry entry;
    entry.name = UrlDecode(pair.substr(0, equals));
    if (equals != std::string_view::npos) {
      entry.value = UrlDecode(pair.substr(equals + 1));
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

// One entry per CR LF line, split at the first equals sign with nothing unescaped. Unlike the
// url-encoded reader, it keeps an empty line as an entry with an empty name and value.
std::optional<std::vector<FormEntry>> DecodeTextPlain(std::string_view body) {
  std::vector<FormEntry> entries;
  while (!body.empty()) {
    const std::size_t end = body.find(kCrLf);
    const std::string_view line = body.substr(0, end);
    body = end == std::string_view::npos ? std::string_view()
                                         : body.substr(end + kCrLf.size());
    const std::size_t equals = line.find('=');
    FormEntry entry;
    entry.name = std::string(line.substr(0, equals));
    if (equals != std::string_view::npos) {
      entry.value = std::string(line.substr(equals + 1));
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

// Strict where the other two decoders are lenient: a missing delimiter, an unfinished part or a
// part without a name rejects the whole body.
std::optional<std::vector<FormEntry>> DecodeMultipart(
    std::string_view body,
    std::string_view boundary) {
  if (boundary.empty()) {
    return std::nullopt;
  }
  const std::string delimiter = "--" + std::string(boundary);
  if (!body.starts_with(delimiter)) {
    return std::nullopt;
  }
  std::vector<FormEntry> entries;
  body.remove_prefix(delimiter.size());
  // Later delimiters include the CR LF before them, so that line break is not counted as part of
  // the content. The first delimiter has none, which is why it is checked separately above.
  const std::string separator = std::string(kCrLf) + delimiter;
  while (true) {
    // At the top of each turn `body` starts just after a delimiter. Two dashes there mark the
    // closing one, and whatever follows them is ignored.
    if (body.starts_with("--")) {
      return entries;
    }
    if (!body.starts_with(kCrLf)) {
      return std::nullopt;
    }
    body.remove_prefix(kCrLf.size());
    const std::size_t headers_end = body.find("\r\n\r\n");
    const std::size_t part_end = body.find(separator);
    // The blank line must come before the next delimiter; otherwise the headers found would belong
    // to a later part.
    if (headers_end == std::string_view::npos ||
        part_end == std::string_view::npos || part_end < headers_end) {
      return std::nullopt;
    }
    std::string_view headers = body.substr(0, headers_end);
    FormEntry entry;
    bool named = false;
    while (!headers.empty()) {
      const std::size_t end = headers.find(kCrLf);
      const std::string_view line = headers.substr(0, end);
      headers = end == std::string_view::npos
                    ? std::string_view()
                    : headers.substr(end + kCrLf.size());
      const std::size_t colon = line.find(':');
      if (colon == std::string_view::npos ||
          AsciiLower(Trim(line.substr(0, colon))) != "content-disposition") {
        // Other headers, such as Content-Type, are dropped and do not survive decoding.
        continue;
      }
      const std::string_view disposition = line.substr(colon + 1);
      if (auto name = HeaderParameter(disposition, "name")) {
        entry.name = UnescapeMultipartName(*name);
        named = true;
      }
      if (auto filename = HeaderParameter(disposition, "filename")) {
        entry.filename = UnescapeMultipartName(*filename);
      }
    }
    if (!named) {
      return std::nullopt;
    }
    const std::size_t content_start = headers_end + 4;
    // With an empty header-to-content gap the separator may begin inside the blank line itself, at
    // headers_end + 2. The min then makes the length zero where a plain subtraction would wrap
    // around.
    entry.value = std::string(body.substr(
        content_start, part_end - std::min(content_start, part_end)));
    entries.push_back(std::move(entry));
    body.remove_prefix(part_end + separator.size());
  }
}

// Each name, value and file name of `entries` through `convert`; nothing if
// one does not convert.
std::optional<std::vector<FormEntry>> ConvertEntries(
    const std::vector<FormEntry>& entries,
    std::string_view charset,
    std::optional<std::string> (*convert)(std::string_view, std::string_view)) {
  // All or nothing, so a caller never gets entries in mixed encodings.
  std::vector<FormEntry> converted;
  for (const FormEntry& entry : entries) {
    std::optional<std::string> name = convert(entry.name, charset);
    std::optional<std::string> value = convert(entry.value, charset);
    std::optional<std::string> filename;
    if (entry.filename) {
      filename = convert(*entry.filename, charset);
    }
    if (!name || !value || (entry.filename && !filename)) {
      return std::nullopt;
    }
    converted.push_back(
        {std::move(*name), std::move(*value), std::move(filename)});
  }
  return converted;
}

}  // namespace

// Parameters after a semicolon are cut off first, so "multipart/form-data; boundary=x" is
// recognized too.
FormEnctype EnctypeFromAttribute(std::string_view enctype) {
  const std::string type =
      AsciiLower(Trim(enctype.substr(0, enctype.find(';'))));
  if (type == "multipart/form-data") {
    return FormEnctype::kMultipart;
  }
  if (type == "text/plain") {
    return FormEnctype::kTextPlain;
  }
  return FormEnctype::kUrlEncoded;
}

std::string EnctypeName(FormEnctype enctype) {
  switch (enctype) {
    case FormEnctype::kUrlEncoded:
      return "application/x-www-form-urlencoded";
    case FormEnctype::kMultipart:
      return "multipart/form-data";
    case FormEnctype::kTextPlain:
      return "text/plain";
  }
  // Reached only by a value outside the enumerators.
  return "application/x-www-form-urlencoded";
}

PostData EncodeForm(FormEnctype enctype,
                    const std::vector<FormEntry>& text_entries,
                    std::string_view boundary,
                    std::string_view charset) {
  PostData post_data;
  post_data.content_type = EnctypeName(enctype);
  // Starts as the UTF-8 text and is replaced only if every field converts. The charset is recorded
  // in the same step, so the label and the bytes agree.
  std::vector<FormEntry> entries = text_entries;
  if (!IsUtf8(charset)) {
    if (std::optional<std::vector<FormEntry>> encoded =
            ConvertEntries(text_entries, charset, EncodeText)) {
      entries = std::move(*encoded);
      post_data.charset = AsciiLower(charset);
    }
  }
  std::string& body = post_data.body;
  switch (enctype) {
    case FormEnctype::kUrlEncoded:
      for (const FormEntry& entry : entries) {
        // Each entry writes at least an equals sign, so an empty body reliably means that no entry
        // has been written yet.
        if (!body.empty()) {
          body += '&';
        }
        AppendUrlEncoded(body, NormalizeNewlines(entry.name));
        body += '=';
        // This encoding has no place for file contents, so a file entry sends its name as the
        // value and decodes later as an ordinary text entry. Character references from the charset
        // step are escaped here like other text: "&#128512;" becomes "%26%23128512%3B".
        AppendUrlEncoded(
            body,
            NormalizeNewlines(entry.filename ? *entry.filename : entry.value));
      }
      break;
    case FormEnctype::kTextPlain:
      for (const FormEntry& entry : entries) {
        body += NormalizeNewlines(entry.name);
        body += '=';
        body +=
            NormalizeNewlines(entry.filename ? *entry.filename : entry.value);
        body += kCrLf;
      }
      break;
    case FormEnctype::kMultipart:
      post_data.content_type += "; boundary=";
      post_data.content_type += boundary;
      // With no entries, the body is just the closing delimiter, which DecodeMultipart reads back
      // as an empty list.
      for (const FormEntry& entry : entries) {
        body += "--";
        body += boundary;
        body += kCrLf;
        body += "Content-Disposition: form-data; name=\"";
        body += EscapeMultipartName(NormalizeNewlines(entry.name));
        body += '"';
        if (entry.filename) {
          body += "; filename=\"";
          body += EscapeMultipartName(*entry.filename);
          body += "\"\r\nContent-Type: application/octet-stream";
        }
        body += "\r\n\r\n";
        // A file entry's value is written byte for byte; changing its line breaks would alter the
        // content.
        body += entry.filename ? entry.value : NormalizeNewlines(entry.value);
        body += kCrLf;
      }
      body += "--";
      body += boundary;
      body += "--";
      body += kCrLf;
      break;
  }
  return post_data;
}

std::optional<DecodedForm> DecodeForm(const PostData& post_data) {
  const std::string_view content_type = post_data.content_type;
  const std::string type =
      AsciiLower(Trim(content_type.substr(0, content_type.find(';'))));
  DecodedForm form;
  std::optional<std::vector<FormEntry>> entries;
  if (type == "application/x-www-form-urlencoded") {
    form.enctype = FormEnctype::kUrlEncoded;
    entries = DecodeUrlEncoded(post_data.body);
  } else if (type == "text/plain") {
    form.enctype = FormEnctype::kTextPlain;
    entries = DecodeTextPlain(post_data.body);
  } else if (type == "multipart/form-data") {
    form.enctype = FormEnctype::kMultipart;
    // A missing boundary becomes an empty string, which DecodeMultipart refuses.
    entries = DecodeMultipart(
        post_data.body,
        HeaderParameter(content_type, "boundary").value_or(std::string()));
  }
  if (!entries) {
    return std::nullopt;
  }
  form.charset = post_data.charset;
  if (!IsUtf8(form.charset)) {
    // The separators are ASCII in every encoding a form can send, so the
    // body parses as bytes; each field is then read as the text it was.
    entries = ConvertEntries(*entries, form.charset, DecodeText);
    if (!entries) {
      return std::nullopt;
    }
  }
  form.entries = std::move(*entries);
  return form;
}

}  // namespace browser
