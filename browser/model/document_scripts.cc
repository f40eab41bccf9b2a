#include "browser/model/document_scripts.h"

namespace browser {

namespace {

// A property of the page's window that the page's own scripts never use.
constexpr char kMark[] = "__zerikathDocument";

}  // namespace

std::string MarkDocumentScript(std::uint64_t document) {
  // Redefinable, as a window may outlive its first document.
  return std::string("Object.defineProperty(window,'") + kMark +
         "',{value:" + std::to_string(document) + ",configurable:true});";
}

std::string ScriptForDocument(std::string_view code, std::uint64_t document) {
  // Thrown on the guard's own line, ahead of `code`, which then stays the
  // script's own top-level code: its declarations and its value are what
  // they would be alone.
  return std::string("if(window.") + kMark + "!==" + std::to_string(document) +
         ")throw 0;\n" + std::string(code);
}

}  // namespace browser
