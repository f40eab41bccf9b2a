/*
 * Checks the text of a desktop entry from its parts up to the whole: a string value, an Exec
 * value, then a complete entry. Exec text passes through two layers, quoting of each argument and
 * then the escaping of string values. ApplicationEntryText returns nullopt for text the format
 * cannot hold.
 */
#include "platform/desktop_entry_text.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

TEST(DesktopEntryTextTest, StringValuesEscapeWhatTheFormatReserves) {
  struct Case {
    std::string text;
    std::string value;
  };
  // Spaces are escaped only at the ends of a value, so the one inside "游戏 客户端" stays. A lone space
  // is both ends at once and still gives a single \s.
  const Case cases[] = {
      {"Zerikath", "Zerikath"},
      {"游戏 客户端", "游戏 客户端"},
      {"a\\b", "a\\\\b"},
      {"two\nlines\r", "two\\nlines\\r"},
      {"tab\there", "tab\\there"},
      {" padded ", "\\spadded\\s"},
      {" ", "\\s"},
      {"", ""},
      {"semi;colon=#[x]", "semi;colon=#[x]"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DesktopEntryString(c.text), c.value) << c.text;
  }
}

TEST(DesktopEntryTextTest, ExecQuotesThePathWhole) {
  struct Case {
    std::string path;
    std::string exec;
  };
  // Quoting turns one backslash into two and the string layer doubles both, hence four in
  // back\\\\slash. A dollar sign gets one backslash from quoting, which becomes two. A newline is
  // changed by the string layer alone. Percent signs are doubled because %u would be read as a
  // field code.
  const Case cases[] = {
      {"/usr/bin/zerikath", R"("/usr/bin/zerikath")"},
      {"/opt/my games/zerikath", R"("/opt/my games/zerikath")"},
      {R"(/opt/"q"/it's)", R"("/opt/\\"q\\"/it's")"},
      {"/opt/$HOME/`id`", R"("/opt/\\$HOME/\\`id\\`")"},
      {"/opt/100%/%u", R"("/opt/100%%/%%u")"},
      {R"(/opt/back\slash)", R"("/opt/back\\\\slash")"},
      {"/opt/new\nline", R"("/opt/new\nline")"},
      {"/opt/ends with space ", R"("/opt/ends with space ")"},
      {"/opt/;&|<>()*?~#", R"("/opt/;&|<>()*?~#")"},
      {"/home/p/桌面/游戏", R"("/home/p/桌面/游戏")"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DesktopEntryExec({c.path}), c.exec) << c.path;
  }
  // After sh -c and its command, the next argument becomes $0, so the quoted "$0" runs /a b as one
  // word.
  EXPECT_EQ(DesktopEntryExec({"/bin/sh", "-c", "exec \"$0\"", "/a b"}),
            R"("/bin/sh" "-c" "exec \\"\\$0\\"" "/a b")");
}

TEST(DesktopEntryTextTest, ApplicationEntry) {
  EXPECT_EQ(ApplicationEntryText("Zerikath", "/opt/z game/zerikath",
                                 "/home/p/.local/share/zerikath/zerikath.png"),
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Version=1.0\n"
            "Name=Zerikath\n"
            "Exec=\"/opt/z game/zerikath\"\n"
            "Icon=/home/p/.local/share/zerikath/zerikath.png\n"
            "Terminal=false\n");
  // GLib would look for a program called "/opt/100%%/z" and refuse the
  // entry: the shell starts it instead.
  EXPECT_EQ(ApplicationEntryText("z", "/opt/100%/z", "zerikath"),
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Version=1.0\n"
            "Name=z\n"
            R"(Exec="/bin/sh" "-c" "exec \\"\\$0\\"" "/opt/100%%/z")"
            "\n"
            "Icon=zerikath\n"
            "Terminal=false\n");
  // The format holds UTF-8 only.
  EXPECT_EQ(ApplicationEntryText("z\xff", "/opt/z", "zerikath"), std::nullopt);
  // The byte 0xC3 must be followed by a continuation byte, and "(" is none.
  EXPECT_EQ(ApplicationEntryText("z", "/opt/\xc3(", "zerikath"), std::nullopt);
  // These bytes would encode a surrogate, U+D800, which UTF-8 excludes.
  EXPECT_EQ(ApplicationEntryText("z", "/opt/z", "/\xed\xa0\x80"), std::nullopt);
  // A reader drops a form feed at a value's start, and nothing escapes it.
  EXPECT_EQ(ApplicationEntryText("\fz", "/opt/z", "zerikath"), std::nullopt);
  EXPECT_EQ(ApplicationEntryText("z", "/opt/z", "\f"), std::nullopt);
}

}  // namespace
}  // namespace platform
