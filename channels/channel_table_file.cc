#include "channels/channel_table_file.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <system_error>

namespace channels::table_file {

namespace {

constexpr std::size_t kFieldCount = 7;
constexpr std::array<std::string_view, kFieldCount> kColumnNames = {
    "id", "log-in", "caption", "site", "recharge", "service", "forum"};
constexpr std::size_t kIdField = 0;
constexpr std::size_t kLoginField = 1;
constexpr std::size_t kCaptionField = 2;
constexpr std::size_t kFirstLinkField = 3;
static_assert(kFieldCount - kFirstLinkField == kLinkFieldCount);

std::string Quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

std::string HexByte(unsigned char byte) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text = "0x";
  text += kDigits[byte >> 4];
  text += kDigits[byte & 0xF];
  return text;
}

// Tabs never reach here: they separate the fields.
std::optional<std::string> FindBadByte(std::string_view field) {
  for (std::size_t i = 0; i < field.size(); ++i) {
    const auto byte = static_cast<unsigned char>(field[i]);
    if (byte >= 0x80) {
      return "non-ASCII byte " + HexByte(byte) + " at offset " +
             std::to_string(i) + "; the table is ASCII only";
    }
    if (byte == '\r') {
      return std::string(
          "carriage return at the end of the line; save the table with "
          "Unix line ends");
    }
    if (byte < 0x20 || byte == 0x7F) {
      return "control character " + HexByte(byte) + " at offset " +
             std::to_string(i);
    }
  }
  return std::nullopt;
}

std::optional<std::int32_t> ParseId(std::string_view text,
                                    std::string* problem) {
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == '-') {
    digits.remove_prefix(1);
  }
  const bool all_digits =
      !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) {
        return c >= '0' && c <= '9';
      });
  if (!all_digits) {
    *problem = Quoted(text) + " is not a decimal channel id";
    return std::nullopt;
  }
  // Leading zeros would let "15" and "015" look like different keys to a
  // reader while being the same key to the build.
  if (digits.size() > 1 && digits.front() == '0') {
    *problem = Quoted(text) + " has a leading zero";
    return std::nullopt;
  }
  std::int32_t value = 0;
  const auto result =
      std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
    *problem = Quoted(text) + " is outside the signed 32-bit range";
    return std::nullopt;
  }
  if (value == 0 && text != "0") {
    *problem = Quoted(text) + " is not a canonical channel id";
    return std::nullopt;
  }
  if (value == 0) {
    *problem = "id 0 is the launcher's address-box mode and cannot have a row";
    return std::nullopt;
  }
  return value;
}

// Rules every stored address obeys, whatever opens it.
void CheckAddress(Checker& checker,
                  int line,
                  std::int32_t id,
                  std::string_view column,
                  std::string_view address) {
  if (address.find_first_not_of(' ') == std::string_view::npos) {
    checker.Error(line, id, column, "the address is blank");
    return;
  }
  // Pop-up scripts put addresses between single quotes without escaping.
  const std::size_t quote = address.find('\'');
  if (quote != std::string_view::npos) {
    checker.Error(line, id, column,
                  "single quote at offset " + std::to_string(quote) +
                      " of the address: " + std::string(address));
  }
}

Cell ParseLinkCell(Checker& checker,
                   int line,
                   std::int32_t id,
                   std::string_view column,
                   std::string_view text) {
  Cell cell;
  if (text == "-") {
    return cell;
  }
  if (text.empty()) {
    cell.kind = Cell::Kind::kEmpty;
    return cell;
  }
  const std::size_t space = text.find(' ');
  if (space == std::string_view::npos) {
    checker.Error(line, id, column,
                  Quoted(text) +
                      " is not a link cell; write '-' for none, nothing for "
                      "an empty cell, or a method and an address");
    return cell;
  }
  const std::string_view keyword = text.substr(0, space);
  const std::string_view address = text.substr(space + 1);
  const auto method =
      std::find_if(kMethods.begin(), kMethods.end(),
                   [&](const Method& m) { return m.keyword == keyword; });
  if (method == kMethods.end()) {
    checker.Error(line, id, column,
                  "unknown method " + Quoted(keyword) +
                      "; the methods are popup, shell and launcher");
    return cell;
  }
  CheckAddress(checker, line, id, column, address);
  // A backslash would start an escape inside the script's string literal, so
  // the page would open a different address from the stored one.
  if (method->keyword == "popup" &&
      address.find('\\') != std::string_view::npos) {
    checker.Error(
        line, id, column,
        "a popup address cannot hold a backslash: " + Quoted(address));
  }
  cell.kind = Cell::Kind::kTarget;
  cell.method = &*method;
  cell.address = std::string(address);
  return cell;
}

std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  while (true) {
    const std::size_t tab = line.find('\t');
    fields.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) {
      return fields;
    }
    line.remove_prefix(tab + 1);
  }
}

std::optional<Row> ParseRow(Checker& checker,
                            int line_number,
                            std::string_view line) {
  const std::vector<std::string_view> fields = SplitFields(line);

  std::string problem;
  std::optional<std::int32_t> id;
  if (std::optional<std::string> bad = FindBadByte(fields[kIdField])) {
    problem = *bad;
  } else {
    id = ParseId(fields[kIdField], &problem);
  }
  if (!id) {
    checker.Error(line_number, std::nullopt, kColumnNames[kIdField], problem);
  }

  if (fields.size() != kFieldCount) {
    checker.Error(
        line_number, id,
        fields.size() < kFieldCount ? kColumnNames[fields.size()] : "forum",
        "expected 7 tab-separated fields (id, log-in, caption, site, "
        "recharge, service, forum), found " +
            std::to_string(fields.size()));
    return std::nullopt;
  }
  if (!id) {
    return std::nullopt;
  }

  const int errors_before = checker.error_count();
  for (std::size_t i = kLoginField; i < kFieldCount; ++i) {
    if (std::optional<std::string> bad = FindBadByte(fields[i])) {
      checker.Error(line_number, id, kColumnNames[i], *bad);
    }
  }
  if (checker.error_count() != errors_before) {
    return std::nullopt;
  }

  Row row;
  row.id = *id;
  row.line = line_number;

  const std::string_view login = fields[kLoginField];
  const std::string_view login_column = kColumnNames[kLoginField];
  if (login.empty() || login == "-") {
    checker.Error(line_number, id, login_column,
                  "every row needs a log-in address");
  } else {
    const std::string_view first_word = login.substr(0, login.find(' '));
    const bool has_method =
        std::any_of(kMethods.begin(), kMethods.end(), [&](const Method& m) {
          return m.keyword == first_word && login.size() > first_word.size();
        });
    if (has_method) {
      checker.Error(line_number, id, login_column,
                    "the log-in page always opens in the launcher; write the "
                    "address without a method");
    } else {
      CheckAddress(checker, line_number, *id, login_column, login);
    }
  }
  row.login = std::string(login);

  const std::string_view caption = fields[kCaptionField];
  if (caption.empty()) {
    checker.Error(line_number, id, kColumnNames[kCaptionField],
                  "empty caption; write '-' for none");
  } else if (caption != "-") {
    row.caption = std::string(caption);
  }

  for (std::size_t i = kFirstLinkField; i < kFieldCount; ++i) {
    row.links[i - kFirstLinkField] =
        ParseLinkCell(checker, line_number, *id, kColumnNames[i], fields[i]);
  }
  if (checker.error_count() != errors_before) {
    return std::nullopt;
  }
  return row;
}

// Every byte is printable ASCII by now. A question mark after another is
// escaped so that no "??x" reaches a compiler that warns of trigraphs.
std::string CppString(std::string_view text) {
  std::string literal = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\' || (c == '?' && literal.back() == '?')) {
      literal += '\\';
    }
    literal += c;
  }
  literal += '"';
  return literal;
}

std::string CellInitializer(const Cell& cell) {
  switch (cell.kind) {
    case Cell::Kind::kAbsent:
      return "{StoredLinkCell::Kind::kAbsent}";
    case Cell::Kind::kEmpty:
      return "{StoredLinkCell::Kind::kEmpty}";
    case Cell::Kind::kTarget:
      return "{StoredLinkCell::Kind::kTarget, {" +
             std::string(cell.method->enumerator) + ", " +
             CppString(cell.address) + "}}";
  }
  return {};
}

}  // namespace

std::vector<Row> ParseTable(Checker& checker, std::string_view text) {
  std::vector<Row> rows;
  int line_number = 0;
  while (!text.empty()) {
    ++line_number;
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == '#') {
      continue;
    }
    if (std::optional<Row> row = ParseRow(checker, line_number, line)) {
      rows.push_back(std::move(*row));
    }
  }

  std::stable_sort(rows.begin(), rows.end(),
                   [](const Row& a, const Row& b) { return a.id < b.id; });
  for (std::size_t i = 1; i < rows.size(); ++i) {
    if (rows[i].id == rows[i - 1].id) {
      checker.Error(rows[i].line, rows[i].id, kColumnNames[kIdField],
                    "duplicate key; the channel already has a row on line " +
                        std::to_string(rows[i - 1].line));
    }
  }
  if (rows.empty() && checker.error_count() == 0) {
    checker.FileError("the table has no channel rows");
  }
  return rows;
}

std::string GenerateSource(const std::vector<Row>& rows,
                           std::string_view table_path,
                           std::string_view function,
                           std::string_view include) {
  std::ostringstream out;
  std::string_view table_name = table_path;
  if (const std::size_t slash = table_name.rfind('/');
      slash != std::string_view::npos) {
    table_name.remove_prefix(slash + 1);
  }
  out << "// Generated by generate_channel_table from " << table_name
      << ". Do not edit.\n\n"
      << "#include \"channels/channel_table.h\"\n";
  if (!include.empty() && include != "channels/channel_table.h") {
    out << "#include \"" << include << "\"\n";
  }
  out << "\nnamespace channels {\nnamespace {\n\n"
      << "constexpr ChannelRow kRows[] = {\n";
  for (const Row& row : rows) {
    out << "    {" << row.id << ",\n     " << CppString(row.login) << ",\n     "
        << (row.caption ? CppString(*row.caption) : "std::nullopt")
        << ",\n     {{\n";
    for (const Cell& cell : row.links) {
      out << "         " << CellInitializer(cell) << ",\n";
    }
    out << "     }}},\n";
  }
  out << "};\n\n"
      << "constexpr ChannelTable kTable(kRows);\n\n"
      << "}  // namespace\n\n"
      << "const ChannelTable& " << function << "() {\n"
      << "  return kTable;\n"
      << "}\n\n"
      << "}  // namespace channels\n";
  return out.str();
}

}  // namespace channels::table_file
