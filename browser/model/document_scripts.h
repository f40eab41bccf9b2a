#ifndef BROWSER_MODEL_DOCUMENT_SCRIPTS_H_
#define BROWSER_MODEL_DOCUMENT_SCRIPTS_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace browser {

// Scripts reach the page's process later than they are asked for, and by
// then another document may have replaced the one they were meant for. Each
// document is marked with its number as it commits, and a script runs only
// in the document carrying the number it was asked for.

// Marks the current document with `document`.
std::string MarkDocumentScript(std::uint64_t document);

// `code`, run only in the document marked `document`; elsewhere the script
// throws before `code` runs. Where it runs, `code` is the script's own
// top-level code, with its own value.
std::string ScriptForDocument(std::string_view code, std::uint64_t document);

// The body of an async function that settles once the page has been drawn
// on screen, or at once when it is not shown (nothing would be drawn), or as
// soon as it stops being shown.
inline constexpr char kPaintedFunction[] =
    "return new Promise((settle) => {"
    " if (document.visibilityState !== 'visible') { settle(); return; }"
    " document.addEventListener('visibilitychange', () => {"
    "  if (document.visibilityState !== 'visible') settle();"
    " });"
    // The second frame callback runs once the first frame has been drawn.
    " requestAnimationFrame(() => requestAnimationFrame(() => settle()));"
    "});";

}  // namespace browser

#endif  // BROWSER_MODEL_DOCUMENT_SCRIPTS_H_
