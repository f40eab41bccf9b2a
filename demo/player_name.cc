/*
 * Picks a player name out of a request, trying the posted form field before the cookie. Both
 * sources go through the same form decoder and then the same trimming, UTF-8 check and length cut,
 * so neither can bring in a name the other would refuse.
 */
#include "demo/player_name.h"

#include "browser/model/form_encoding.h"
#include "platform/utf8.h"

namespace demo {

namespace {

constexpr std::string_view kBlanks = " \t\r\n";

std::string_view TrimBlanks(std::string_view text) {
  const std::size_t start = text.find_first_not_of(kBlanks);
  if (start == std::string_view::npos) {
    return {};
  }
  // Both ends exist, since a non-blank character was found: " ab " has start 1 and last 2, which
  // gives length 2.
  return text.substr(start, text.find_last_not_of(kBlanks) - start + 1);
}

std::optional<std::string> UsableName(std::string_view raw) {
  const std::string_view name = TrimBlanks(raw);
  if (name.empty() || !platform::IsValidUtf8(name)) {
    return std::nullopt;
  }
  // The cut can fall right after a blank inside the name, so the end is trimmed again. The result
  // cannot become empty, because the name starts with a non-blank character.
  return std::string(
      TrimBlanks(platform::FirstCharacters(name, kPlayerNameMaxCharacters)));
}

// The value of the form field `field` in `form`, if the form has one.
std::optional<std::string> FormField(const browser::PostData& form,
                                     std::string_view field) {
  const std::optional<browser::DecodedForm> decoded = browser::DecodeForm(form);
  if (!decoded) {
    return std::nullopt;
  }
  for (const browser::FormEntry& entry : decoded->entries) {
    if (entry.name == field && !entry.filename) {
      return entry.value;
    }
  }
  return std::nullopt;
}

// Walks the "name=value" pairs between semicolons; the first pair with this exact name decides,
// even if its value then fails to decode.
std::optional<std::string> CookieValue(std::string_view cookies,
                                       std::string_view name) {
  while (!cookies.empty()) {
    const std::size_t end = cookies.find(';');
    const std::string_view pair = TrimBlanks(cookies.substr(0, end));
    cookies = end == std::string_view::npos ? std::string_view()
                                            : cookies.substr(end + 1);
    // Only the first '=' separates, so later ones stay in the value.
    const std::size_t equals = pair.find('=');
    if (equals != std::string_view::npos && pair.substr(0, equals) == name) {
      // A percent-encoded value decodes as a url-encoded form field would:
      // encodeURIComponent leaves no '+' for the decoder to turn into a
      // space.
      return FormField({"application/x-www-form-urlencoded",
                        "v=" + std::string(pair.substr(equals + 1))},
                       "v");
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> PlayerName(std::string_view content_type,
                                      std::string_view body,
                                      std::string_view cookies) {
  if (!content_type.empty()) {
    const std::optional<std::string> posted =
        FormField({std::string(content_type), std::string(body)}, kPlayerField);
    if (posted) {
      // A posted name that is blank or not valid UTF-8 does not end the search; the cookie is
      // still tried.
      if (std::optional<std::string> name = UsableName(*posted)) {
        return name;
      }
    }
  }
  if (const std::optional<std::string> stored =
          CookieValue(cookies, kPlayerCookie)) {
    return UsableName(*stored);
  }
  return std::nullopt;
}

}  // namespace demo
