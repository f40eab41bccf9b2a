// Any request body read as a form, in any encoding a page may send it in;
// and what it reads as, encoded again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "browser/model/form_encoding.h"
#include "browser/model/replay_page.h"
#include "fuzz/fuzz_target.h"

namespace {

constexpr const char* kContentTypes[] = {
    "application/x-www-form-urlencoded",
    "text/plain",
    "multipart/form-data; boundary=b",
};
constexpr const char* kCharsets[] = {"utf-8", "gbk", "big5", "windows-1252",
                                     "shift_jis"};
constexpr std::string_view kBoundary = "----FuzzBoundary";

// Once read and written again, a form reads back the same, however often:
// the first round may only normalise (line breaks, characters the encoding
// cannot hold).
void ExpectSteady(const browser::DecodedForm& first) {
  if (first.enctype == browser::FormEnctype::kTextPlain) {
    // Plain text has no escapes: '=' and line breaks in it do not survive.
    return;
  }
  for (const browser::FormEntry& entry : first.entries) {
    if (entry.name.find(kBoundary) != std::string::npos ||
        entry.value.find(kBoundary) != std::string::npos ||
        (entry.filename &&
         entry.filename->find(kBoundary) != std::string::npos)) {
      return;
    }
  }
  const auto again = [](const browser::DecodedForm& form) {
    return browser::DecodeForm(browser::EncodeForm(form.enctype, form.entries,
                                                   kBoundary, form.charset));
  };
  const std::optional<browser::DecodedForm> second = again(first);
  if (!second) {
    std::abort();
  }
  const std::optional<browser::DecodedForm> third = again(*second);
  if (!third || third->entries != second->entries) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size < 2) {
    return 0;
  }
  browser::PostData post;
  post.content_type = kContentTypes[data[0] % std::size(kContentTypes)];
  post.charset = kCharsets[data[1] % std::size(kCharsets)];
  post.body.assign(reinterpret_cast<const char*>(data + 2), size - 2);
  const std::optional<browser::DecodedForm> form = browser::DecodeForm(post);
  if (!form) {
    return 0;
  }
  browser::BuildReplayPage("http://127.0.0.1/game", *form);
  ExpectSteady(*form);
  return 0;
}
