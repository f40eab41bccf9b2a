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
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "channels/channel_table_file.h"

namespace {

using channels::table_file::Checker;
using channels::table_file::kMaxErrors;
using channels::table_file::Row;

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

  Checker checker(table_path, std::cerr);
  const std::vector<Row> rows = channels::table_file::ParseTable(checker, text);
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
    output << channels::table_file::GenerateSource(rows, table_path, function,
                                                   include);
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
