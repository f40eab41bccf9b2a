#include "platform/desktop_entry_text.h"

#include "platform/utf8.h"

namespace platform {

namespace {

// One argument of an Exec value, before the string escapes.
std::string Quoted(std::string_view argument) {
  // Inside double quotes the launcher gives meaning to these four, and to
  // '%' (a field code) anywhere.
  std::string quoted = "\"";
  for (const char c : argument) {
    switch (c) {
      case '"':
      case '`':
      case '$':
      case '\\':
        quoted += '\\';
        quoted += c;
        break;
      case '%':
        quoted += "%%";
        break;
      default:
        quoted += c;
    }
  }
  quoted += '"';
  return quoted;
}

// Whether a string value can hold `text`: it must be UTF-8, and readers
// drop a form feed at a value's start, for which the format has no escape.
bool CanHold(std::string_view text) {
  return IsValidUtf8(text) && !text.starts_with('\f');
}

}  // namespace

std::string DesktopEntryString(std::string_view text) {
  std::string value;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Readers drop spaces at either end of a value unless escaped.
    const bool at_edge = i == 0 || i + 1 == text.size();
    switch (c) {
      case '\\':
        value += "\\\\";
        break;
      case '\n':
        value += "\\n";
        break;
      case '\r':
        value += "\\r";
        break;
      case '\t':
        value += "\\t";
        break;
      case ' ':
        value += at_edge ? "\\s" : " ";
        break;
      default:
        value += c;
    }
  }
  return value;
}

std::string DesktopEntryExec(std::initializer_list<std::string_view> argv) {
  std::string exec;
  for (const std::string_view argument : argv) {
    if (!exec.empty()) {
      exec += ' ';
    }
    exec += Quoted(argument);
  }
  // The string escapes are undone before the quotes are read.
  return DesktopEntryString(exec);
}

std::optional<std::string> ApplicationEntryText(std::string_view name,
                                                std::string_view program,
                                                std::string_view icon) {
  if (!CanHold(name) || !CanHold(program) || !CanHold(icon)) {
    return std::nullopt;
  }
  // GLib looks for the program before it undoes the '%%' escapes, so it
  // would find no program at a path with '%' in it and refuse the entry;
  // the shell starts that path instead, exactly as given.
  const std::string exec =
      program.find('%') == std::string_view::npos
          ? DesktopEntryExec({program})
          : DesktopEntryExec({"/bin/sh", "-c", "exec \"$0\"", program});
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Version=1.0\n"
         "Name=" +
         DesktopEntryString(name) +
         "\n"
         "Exec=" +
         exec +
         "\n"
         "Icon=" +
         DesktopEntryString(icon) +
         "\n"
         "Terminal=false\n";
}

}  // namespace platform
