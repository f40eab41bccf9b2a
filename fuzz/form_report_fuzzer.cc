// Any text a page can post as its form report.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "browser/model/form_report.h"
#include "fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string_view json(reinterpret_cast<const char*>(data), size);
  const std::optional<browser::FormReport> report =
      browser::ParseFormReport(json);
  if (!report) {
    return 0;
  }
  if (report->form.entries.size() > browser::kMaxFormReportEntries ||
      report->form.charset.empty()) {
    std::abort();
  }
  // What is read never holds more text than was written.
  std::size_t text = report->action.size() + report->form.charset.size() +
                     report->sender.size();
  for (const browser::FormEntry& entry : report->form.entries) {
    text += entry.name.size() + entry.value.size() +
            (entry.filename ? entry.filename->size() : 0);
  }
  if (text > json.size()) {
    std::abort();
  }
  return 0;
}
