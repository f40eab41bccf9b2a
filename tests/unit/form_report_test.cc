/*
 * Feeds JSON text to ParseFormReport and checks the form, action and sender it yields, or that it
 * yields nothing. Most tests build their input with Report, which wraps a list of entries in
 * otherwise valid keys, so that a failure comes from the entries. The parser takes a report whole
 * or not at all: one bad entry, key or trailing character drops everything. The last test fixes
 * the limits on entry count and byte length, both inclusive.
 */
#include "browser/model/form_report.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace browser {
namespace {

// A report with `entries` (their JSON) and the other keys as the capture
// script writes them.
std::string Report(const std::string& entries) {
  // The argument goes between the brackets unchecked, so callers can pass several entries, none,
  // or broken JSON.
  return R"({"action":"http://g.example/play","enctype":"multipart/form-data",)"
         R"("entries":[)" +
         entries + R"(],"charset":"gbk","sender":"http://login.example/"})";
}

TEST(FormReportTest, ReadsWhatTheCaptureScriptWrites) {
  const std::optional<FormReport> report = ParseFormReport(
      Report(R"(["player","Ayla & Co",null],["avatar","","me.png"])"));
  ASSERT_TRUE(report);
  EXPECT_EQ(report->action, "http://g.example/play");
  EXPECT_EQ(report->form.enctype, FormEnctype::kMultipart);
  EXPECT_EQ(report->form.charset, "gbk");
  EXPECT_EQ(report->sender, "http://login.example/");
  EXPECT_EQ(report->form.entries,
            (std::vector<FormEntry>{{"player", "Ayla & Co", std::nullopt},
                                    {"avatar", "", "me.png"}}));
}

TEST(FormReportTest, TextAsJsonWritesIt) {
  struct Case {
    std::string json;
    std::string text;
  };
  const Case cases[] = {
      {R"("plain")", "plain"},
      {R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
      {R"("\u00e9\u7384")", "\xc3\xa9\xe7\x8e\x84"},
      {R"("\uD83D\uDE00")", "\xf0\x9f\x98\x80"},
      {"\"\xe7\x8e\xa9\xf0\x9f\x98\x80\"", "\xe7\x8e\xa9\xf0\x9f\x98\x80"},
      {R"("\u0000")", std::string(1, '\0')},
      // A surrogate without its other half, as a script's string may hold.
      {R"("a\ud83db")",
       "a\xef\xbf\xbd"
       "b"},
      {R"("\ude00\ud83d")", "\xef\xbf\xbd\xef\xbf\xbd"},
      {R"("\ud83d\u0041")",
       "\xef\xbf\xbd"
       "A"},
  };
  for (const Case& c : cases) {
    // The string under test is the name of the single entry, so at(0) below reads it back.
    const std::optional<FormReport> report =
        ParseFormReport(Report("[" + c.json + R"(,"",null])"));
    ASSERT_TRUE(report) << c.json;
    EXPECT_EQ(report->form.entries.at(0).name, c.text) << c.json;
  }
}

TEST(FormReportTest, KeysInAnyOrderWithSpace) {
  const std::optional<FormReport> report = ParseFormReport(
      " {\n\t\"charset\" : \"\" , \"entries\" : [ [ \"a\" , \"b\" , null ] ] ,"
      " \"sender\":\"\", \"enctype\":\"text/plain\", \"action\":\"/x\" } \r\n");
  ASSERT_TRUE(report);
  EXPECT_EQ(report->action, "/x");
  EXPECT_EQ(report->form.enctype, FormEnctype::kTextPlain);
  // No charset is UTF-8.
  EXPECT_EQ(report->form.charset, "utf-8");
  EXPECT_EQ(report->form.entries,
            (std::vector<FormEntry>{{"a", "b", std::nullopt}}));
  // A form without any entries is still a valid report.
  EXPECT_TRUE(ParseFormReport(Report("")));
}

TEST(FormReportTest, AnythingElseIsDropped) {
  // The rows of one group differ from a valid report in a single respect, so each rule is tried by
  // itself. An entry needs exactly three items, and just the third may be null. A raw line break
  // inside a string is refused, although one between tokens is accepted. The cut to 40 characters
  // ends inside the enctype key.
  const std::string cases[] = {
      "",
      "null",
      R"("text")",
      "[]",
      "{}",
      // A key missing, twice, or one of no report.
      R"({"action":"/x","enctype":"","entries":[],"charset":""})",
      R"({"action":"/x","action":"/y","enctype":"","entries":[],"charset":"","sender":""})",
      R"({"action":"/x","enctype":"","entries":[],"charset":"","sender":"","more":1})",
      // Values of another type.
      R"({"action":"/x","enctype":"","entries":[],"charset":"","sender":null})",
      R"({"action":1,"enctype":"","entries":[],"charset":"","sender":""})",
      R"({"action":"/x","enctype":null,"entries":[],"charset":"","sender":""})",
      R"({"action":"/x","enctype":"","entries":{},"charset":"","sender":""})",
      R"({"action":"/x","enctype":"","entries":"[]","charset":"","sender":""})",
      Report(R"(["a","b"])"),
      Report(R"(["a","b",null,null])"),
      Report(R"(["a",null,null])"),
      Report(R"([1,"b",null])"),
      Report(R"(["a","b",false])"),
      Report(R"(["a","b",["c"]])"),
      Report(R"("a")"),
      Report(R"(["a","b",null],)"),
      Report(R"(,["a","b",null])"),
      // Not JSON.
      Report(R"(["a","b",nul])"),
      Report("[\"a\nb\",\"\",null]"),
      Report(R"(["\x41","",null])"),
      Report(R"(["\u12","",null])"),
      Report(R"(["\u12G4","",null])"),
      Report(R"(["a","",null)"),
      Report(R"(["a,"",null])"),
      Report("") + "}",
      Report("") + "x",
      Report("").substr(0, 40),
      "{'action':'/x','enctype':'','entries':[],'charset':'','sender':''}",
  };
  for (const std::string& json : cases) {
    EXPECT_FALSE(ParseFormReport(json)) << json;
  }
}

TEST(FormReportTest, BoundedInEntriesAndSize) {
  std::string entries = R"(["a","b",null])";
  // Counting starts at 1 because the string already holds the first entry.
  for (std::size_t i = 1; i < kMaxFormReportEntries; ++i) {
    entries += R"(,["a","b",null])";
  }
  const std::optional<FormReport> most = ParseFormReport(Report(entries));
  ASSERT_TRUE(most);
  EXPECT_EQ(most->form.entries.size(), kMaxFormReportEntries);
  EXPECT_FALSE(ParseFormReport(Report(entries + R"(,["a","b",null])")));

  // A name that makes the report exactly as long as it may be, then a byte
  // longer.
  const std::string shortest = Report(R"(["","",null])");
  // The name is empty in the shortest report, so the difference in size is the room left for it,
  // at one byte for each x.
  const std::string name(kMaxFormReportBytes - shortest.size(), 'x');
  const std::string at_the_bound = Report("[\"" + name + "\",\"\",null]");
  // Without this check, a mistake in the length sum could let the two tests below pass without
  // touching the bound.
  ASSERT_EQ(at_the_bound.size(), kMaxFormReportBytes);
  EXPECT_TRUE(ParseFormReport(at_the_bound));
  EXPECT_FALSE(ParseFormReport(Report("[\"x" + name + "\",\"\",null]")));
}

}  // namespace
}  // namespace browser
