// Checks a channel table file and turns it into a C++ source that defines the
// table for channels/channel_table.h. It runs at build time, so a faulty
// table stops the build with compiler-style messages naming the file, the
// line, the channel id where one could be read, and the column.
//
// Usage:
//   generate_channel_table --table FILE
//       [--output FILE.cc --function NAME [--include HEADER]]
// Without --output the table is only checked.

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

constexpr std::size_t kFieldCount = 7;
constexpr std::array<std::string_view, kFieldCount> kColumnNames = {
    "id", "log-in", "caption", "site", "recharge", "service", "forum"};
constexpr std::size_t kIdField = 0;
constexpr std::size_t kLoginField = 1;
constexpr std::size_t kCaptionField = 2;
constexpr std::size_t kFirstLinkField = 3;

// More than this many messages only bury the first, which is usually the
// cause of the rest.
constexpr int kMaxErrors = 50;

struct Method {
  std::string_view keyword;
  std::string_view enumerator;
};

constexpr std::array<Method, 3> kMethods = {{
    {"popup", "OpenMethod::kPopupScript"},
    {"shell", "OpenMethod::kShellOpen"},
    {"launcher", "OpenMethod::kLauncherNavigation"},
}};

struct Cell {
  enum class Kind { kAbsent, kEmpty, kTarget } kind = Kind::kAbsent;
  const Method* method = nullptr;
  std::string address;
};

struct Row {
  std::int32_t id = 0;
  int line = 0;
  std::string login;
  std::optional<std::string> caption;
  std::array<Cell, kFieldCount - kFirstLinkField> links;
};

class Checker {
 public:
  explicit Checker(std::string path) : path_(std::move(path)) {}

  // Reports one fault. `id` is the row's channel id when it could be read.
  void Error(int line,
             std::optional<std::int32_t> id,
             std::string_view column,
             std::string_view message) {
    ++error_count_;
    if (error_count_ > kMaxErrors) {
      return;
    }
    std::cerr << path_ << ':' << line << ": error: ";
    if (id) {
      std::cerr << "channel " << *id << ", ";
    }
    std::cerr << "column " << column << ": " << message << '\n';
  }

  void FileError(std::string_view message) {
    ++error_count_;
    std::cerr << path_ << ": error: " << message << '\n';
  }

  int error_count() const { return error_count_; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  int error_count_ = 0;
};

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

bool IsIdentifier(std::string_view name) {
  if (name.empty() || (name.front() >= '0' && name.front() <= '9')) {
    return false;
  }
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           (c >= '0' && c <= '9') || c == '_';
  });
}

int Usage() {
  std::cerr << "usage: generate_channel_table --table FILE [--output FILE.cc "
               "--function NAME [--include HEADER]]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string table_path;
  std::string output_path;
  std::string function;
  std::string include;
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (i + 1 >= argc) {
      return Usage();
    }
    const std::string value = argv[++i];
    if (option == "--table") {
      table_path = value;
    } else if (option == "--output") {
      output_path = value;
    } else if (option == "--function") {
      function = value;
    } else if (option == "--include") {
      include = value;
    } else {
      return Usage();
    }
  }
  if (table_path.empty() || output_path.empty() != function.empty() ||
      (!function.empty() && !IsIdentifier(function))) {
    return Usage();
  }

  std::ifstream input(table_path, std::ios::binary);
  if (!input) {
    std::cerr << table_path << ": error: cannot read the channel table\n";
    return 1;
  }
  const std::string text{std::istreambuf_iterator<char>(input),
                         std::istreambuf_iterator<char>()};

  Checker checker(table_path);
  const std::vector<Row> rows = ParseTable(checker, text);
  if (checker.error_count() > 0) {
    if (checker.error_count() > kMaxErrors) {
      std::cerr << table_path << ": " << checker.error_count() - kMaxErrors
                << " more errors not shown\n";
    }
    std::cerr << table_path << ": the channel table has "
              << checker.error_count() << " error(s)\n";
    return 1;
  }
  if (output_path.empty()) {
    return 0;
  }

  // Writing beside the target and renaming keeps a failed run from leaving a
  // half-written source that a later build would take as up to date.
  const std::string temporary_path = output_path + ".tmp";
  {
    std::ofstream output(temporary_path, std::ios::binary | std::ios::trunc);
    output << GenerateSource(rows, table_path, function, include);
    if (!output.flush()) {
      std::cerr << temporary_path << ": error: cannot write\n";
      return 1;
    }
  }
  if (std::rename(temporary_path.c_str(), output_path.c_str()) != 0) {
    std::cerr << output_path << ": error: cannot write\n";
    std::remove(temporary_path.c_str());
    return 1;
  }
  return 0;
}
