#ifndef BROWSER_MODEL_FORM_ENCODING_H_
#define BROWSER_MODEL_FORM_ENCODING_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "browser/model/post_data.h"

namespace browser {

// The three encodings an HTML form can submit with.
enum class FormEnctype { kUrlEncoded, kMultipart, kTextPlain };

// One entry of a form's data set. A file entry keeps only its name: the file's
// contents never leave the page.
struct FormEntry {
  std::string name;
  std::string value;
  std::optional<std::string> filename;

  bool operator==(const FormEntry&) const = default;
};

struct DecodedForm {
  FormEnctype enctype = FormEnctype::kUrlEncoded;
  // The entries' text, in UTF-8 whatever encoding the form sends them in.
  std::vector<FormEntry> entries;
  std::string charset = "utf-8";

  bool operator==(const DecodedForm&) const = default;
};

// The enctype a form attribute (or a content type) names; anything else is
// sent url-encoded by a browser, so unknown text gives that too.
FormEnctype EnctypeFromAttribute(std::string_view enctype);
std::string EnctypeName(FormEnctype enctype);

// Encodes `entries` the way the engine encodes a form submission in the text
// encoding `charset`, so that for url-encoded and plain-text forms the result
// equals what went on the wire. Multipart bodies use `boundary`, which the
// engine picks at random itself. An encoding this system cannot write gives
// a UTF-8 body that says so.
PostData EncodeForm(FormEnctype enctype,
                    const std::vector<FormEntry>& entries,
                    std::string_view boundary,
                    std::string_view charset = "utf-8");

// Reads a body back into form entries; nothing when the content type is not
// one a form can produce or the body does not parse.
std::optional<DecodedForm> DecodeForm(const PostData& post_data);

}  // namespace browser

#endif  // BROWSER_MODEL_FORM_ENCODING_H_
