#ifndef CHANNELS_CHANNEL_TABLE_FILE_H_
#define CHANNELS_CHANNEL_TABLE_FILE_H_

// The channel table file: its check, which reads its rows and reports each
// fault with the file, the line, the channel id where one could be read, and
// the column; and the C++ source that defines the checked table.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace channels::table_file {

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

constexpr std::size_t kLinkFieldCount = 4;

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
  std::array<Cell, kLinkFieldCount> links;
};

class Checker {
 public:
  // Messages go to `messages`, each naming the table file `path`.
  Checker(std::string path, std::ostream& messages)
      : path_(std::move(path)), messages_(messages) {}

  // Reports one fault. `id` is the row's channel id when it could be read.
  void Error(int line,
             std::optional<std::int32_t> id,
             std::string_view column,
             std::string_view message) {
    ++error_count_;
    if (error_count_ > kMaxErrors) {
      return;
    }
    messages_ << path_ << ':' << line << ": error: ";
    if (id) {
      messages_ << "channel " << *id << ", ";
    }
    messages_ << "column " << column << ": " << message << '\n';
  }

  void FileError(std::string_view message) {
    ++error_count_;
    messages_ << path_ << ": error: " << message << '\n';
  }

  int error_count() const { return error_count_; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::ostream& messages_;
  int error_count_ = 0;
};

// The rows of the table `text`, sorted by id; faults go to `checker`.
std::vector<Row> ParseTable(Checker& checker, std::string_view text);

// A source that defines the checked `rows` as the table channels::`function`
// returns, declared in `include`; `table_path` names its origin.
std::string GenerateSource(const std::vector<Row>& rows,
                           std::string_view table_path,
                           std::string_view function,
                           std::string_view include);

}  // namespace channels::table_file

#endif  // CHANNELS_CHANNEL_TABLE_FILE_H_
