// Any table file through the checker, and what it accepts into the source
// the build compiles.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "channels/channel_table_file.h"
#include "fuzz/fuzz_target.h"

namespace {

// Every text the checker lets into the source is printable ASCII, so no
// byte of a table can end a string literal of the generated code early.
bool Printable(std::string_view text) {
  for (const char c : text) {
    if (c < 0x20 || c > 0x7e) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  std::ostringstream messages;
  channels::table_file::Checker checker("fuzz.tsv", messages);
  const std::vector<channels::table_file::Row> rows =
      channels::table_file::ParseTable(
          checker, std::string_view(reinterpret_cast<const char*>(data), size));
  if (checker.error_count() > 0) {
    return 0;
  }
  for (const channels::table_file::Row& row : rows) {
    if (!Printable(row.login) || (row.caption && !Printable(*row.caption))) {
      std::abort();
    }
    for (const channels::table_file::Cell& cell : row.links) {
      if (!Printable(cell.address)) {
        std::abort();
      }
    }
  }
  channels::table_file::GenerateSource(rows, "fuzz.tsv", "FuzzTable",
                                       "channels/channel_table.h");
  return 0;
}
