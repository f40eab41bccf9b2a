#ifndef BROWSER_MODEL_FORM_REPORT_H_
#define BROWSER_MODEL_FORM_REPORT_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "browser/model/form_encoding.h"

namespace browser {

// The report of a form a page submits, as JSON text: {"action": "…",
// "enctype": "…", "entries": [["name", "value", null or "file name"], …],
// "charset": "…", "sender": "…"}, the sender being the address of the page
// whose form it is. What it holds is the page's, so no report may cost more
// than its size: the text is at most kMaxFormReportBytes long, with at most
// kMaxFormReportEntries entries.
inline constexpr std::size_t kMaxFormReportBytes = 16 * 1024 * 1024;
inline constexpr std::size_t kMaxFormReportEntries = 10'000;

struct FormReport {
  std::string action;
  DecodedForm form;
  std::string sender;

  bool operator==(const FormReport&) const = default;
};

// The report `json` gives; nothing when it is too long, has too many
// entries, or is not exactly of the shape above (every key once, each value
// of its type, nothing more), so that nothing a page makes up is guessed at.
// An empty charset is UTF-8's.
std::optional<FormReport> ParseFormReport(std::string_view json);

}  // namespace browser

#endif  // BROWSER_MODEL_FORM_REPORT_H_
