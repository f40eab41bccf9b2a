/*
 * Runs EncodeForm and DecodeForm over tables of forms and compares the exact bytes, content type
 * and charset. Encoding is checked against fixed bodies and through a round trip that encodes the
 * decoded form again, while decoding is also fed bodies written by hand. The boundary is an
 * argument of EncodeForm, so multipart bodies come out the same on every run. A body that cannot
 * be decoded gives an empty optional, not a partly filled form.
 */
#include "browser/model/form_encoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace browser {

// Readable failures: entries print as their fields, not their bytes.
void PrintTo(const FormEntry& entry, std::ostream* os);
// GoogleTest finds this overload by argument-dependent lookup, so it has to stand in the namespace
// of FormEntry and not in the unnamed one below. A bare - means that there is no filename, which
// keeps it apart from an empty filename, printed as a pair of quotes.
void PrintTo(const FormEntry& entry, std::ostream* os) {
  *os << "{" << testing::PrintToString(entry.name) << ", "
      << testing::PrintToString(entry.value) << ", "
      << (entry.filename ? testing::PrintToString(*entry.filename) : "-")
      << "}";
}

namespace {

using Entries = std::vector<FormEntry>;

TEST(FormEncodingTest, EncodesLikeTheEngine) {
  struct Case {
    const char* label;
    FormEnctype enctype;
    Entries entries;
    PostData expected;
  };
  // The rows show how the escaping differs by format. Urlencoded text writes a space as + and a
  // real + as %2B, and turns a lone LF or CR into %0D%0A without doubling an existing CR LF. Plain
  // text leaves spaces and = as they are. Multipart writes a quote inside a name as %22, because a
  // bare one would end the quoted name early.
  const std::vector<Case> cases = {
      {"urlencoded plain",
       FormEnctype::kUrlEncoded,
       {{"user", "alice", {}}, {"pass", "s3cret", {}}},
       {"application/x-www-form-urlencoded", "user=alice&pass=s3cret"}},
      {"urlencoded reserved and unicode",
       FormEnctype::kUrlEncoded,
       {{"a b", "x&y=z+~!*-._", {}}, {"name", "\xE4\xB8\xAD", {}}},
       {"application/x-www-form-urlencoded",
        "a+b=x%26y%3Dz%2B%7E%21*-._&name=%E4%B8%AD"}},
      {"urlencoded newlines become CR LF",
       FormEnctype::kUrlEncoded,
       {{"t", "a\nb\rc\r\nd", {}}},
       {"application/x-www-form-urlencoded", "t=a%0D%0Ab%0D%0Ac%0D%0Ad"}},
      {"urlencoded empty",
       FormEnctype::kUrlEncoded,
       {},
       {"application/x-www-form-urlencoded", ""}},
      {"urlencoded file sends its name",
       FormEnctype::kUrlEncoded,
       {{"f", "", "a b.txt"}},
       {"application/x-www-form-urlencoded", "f=a+b.txt"}},
      {"text plain",
       FormEnctype::kTextPlain,
       {{"a", "1 2", {}}, {"b", "x=y", {}}},
       {"text/plain", "a=1 2\r\nb=x=y\r\n"}},
      {"multipart",
       FormEnctype::kMultipart,
       {{"a\"b", "line\nnext", {}}, {"f", "", "c.txt"}},
       {"multipart/form-data; boundary=XyZ",
        "--XyZ\r\nContent-Disposition: form-data; name=\"a%22b\"\r\n\r\n"
        "line\r\nnext\r\n"
        "--XyZ\r\nContent-Disposition: form-data; name=\"f\"; "
        "filename=\"c.txt\"\r\nContent-Type: application/octet-stream\r\n\r\n"
        "\r\n--XyZ--\r\n"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EncodeForm(c.enctype, c.entries, "XyZ"), c.expected) << c.label;
  }
}

TEST(FormEncodingTest, DecodesWhatItEncodes) {
  // These values hold the characters that separate or escape fields, such as &, =, % and +. The
  // line break is already CR LF: encoding would turn a lone LF into that pair, and the decoded
  // value would then differ from the one sent.
  const Entries entries = {{"user", "alice smith", {}},
                           {"note", "a&b=c\r\nd", {}},
                           {"empty", "", {}},
                           {"\xE4\xB8\xAD", "%+", {}}};
  // Plain text has no escaping: a line break inside a value reads back as
  // the start of another entry, so that case leaves line breaks out.
  Entries one_line = entries;
  one_line[1].value = "a&b=c d";
  for (const FormEnctype enctype :
       {FormEnctype::kUrlEncoded, FormEnctype::kTextPlain,
        FormEnctype::kMultipart}) {
    const Entries& sent =
        enctype == FormEnctype::kTextPlain ? one_line : entries;
    const PostData post = EncodeForm(enctype, sent, "----b0undary");
    const std::optional<DecodedForm> form = DecodeForm(post);
    // This has to be an ASSERT, which leaves the test, because the lines below read through the
    // optional.
    ASSERT_TRUE(form) << post.content_type;
    EXPECT_EQ(form->enctype, enctype);
    // In plain text the first '=' of a line ends the name, so an '=' in a
    // value reads back right.
    EXPECT_EQ(form->entries, sent) << post.content_type;
    // Encoding what was decoded gives the same bytes back.
    EXPECT_EQ(EncodeForm(form->enctype, form->entries, "----b0undary"), post);
  }
}

// A page in another encoding than UTF-8 sends its fields in that encoding,
// and what it cannot hold as character references.
TEST(FormEncodingTest, EncodesInTheFormsCharset) {
  struct Case {
    const char* label;
    FormEnctype enctype;
    Entries entries;
    const char* charset;
    PostData expected;
    // What the body reads back as, if not the entries themselves.
    std::optional<Entries> read_back = std::nullopt;
  };
  // A character that the charset lacks becomes a decimal reference before the percent-encoding:
  // U+1F600 is 128512, so &#128512; is sent as %26%23128512%3B. Decoding cannot tell that
  // reference from text a user typed, so read_back expects the reference and not the character.
  // The resulting charset is in lower case, GBK giving gbk, and an unknown name falls back to
  // utf-8 for both the bytes and the reported charset.
  const std::vector<Case> cases = {
      {"gbk",
       FormEnctype::kUrlEncoded,
       {{"user", "玩家一", {}}, {"server", "一区", {}}},
       "GBK",
       {"application/x-www-form-urlencoded",
        "user=%CD%E6%BC%D2%D2%BB&server=%D2%BB%C7%F8", "gbk"}},
      {"gbk cannot hold it",
       FormEnctype::kUrlEncoded,
       {{"n", "玩😀", {}}},
       "gbk",
       {"application/x-www-form-urlencoded", "n=%CD%E6%26%23128512%3B", "gbk"},
       Entries{{"n", "玩&#128512;", {}}}},
      {"big5 plain text",
       FormEnctype::kTextPlain,
       {{"name", "遊戲", {}}},
       "big5",
       {"text/plain", "name=\xB9\x43\xC0\xB8\r\n", "big5"}},
      {"big5 multipart",
       FormEnctype::kMultipart,
       {{"遊", "戲", {}}},
       "big5",
       {"multipart/form-data; boundary=XyZ",
        "--XyZ\r\nContent-Disposition: form-data; name=\"\xB9\x43\"\r\n\r\n"
        "\xC0\xB8\r\n--XyZ--\r\n",
        "big5"}},
      {"windows-1252",
       FormEnctype::kUrlEncoded,
       {{"e", "é€", {}}},
       "windows-1252",
       {"application/x-www-form-urlencoded", "e=%E9%80", "windows-1252"}},
      {"an encoding this system cannot write stays UTF-8",
       FormEnctype::kUrlEncoded,
       {{"n", "一", {}}},
       "x-no-such-encoding",
       {"application/x-www-form-urlencoded", "n=%E4%B8%80", "utf-8"}},
  };
  for (const Case& c : cases) {
    const PostData post = EncodeForm(c.enctype, c.entries, "XyZ", c.charset);
    EXPECT_EQ(post, c.expected) << c.label;
    // Read back, the fields are the text they were, in UTF-8.
    const std::optional<DecodedForm> form = DecodeForm(post);
    ASSERT_TRUE(form) << c.label;
    EXPECT_EQ(form->entries, c.read_back.value_or(c.entries)) << c.label;
    EXPECT_EQ(form->charset, c.expected.charset) << c.label;
  }
  // Bytes that are no text in the encoding they claim do not decode.
  EXPECT_EQ(DecodeForm({"application/x-www-form-urlencoded", "n=%FF", "gbk"}),
            std::nullopt);
}

TEST(FormEncodingTest, DecodesForeignBodies) {
  struct Case {
    const char* label;
    PostData post;
    std::optional<DecodedForm> expected;
  };
  // Odd urlencoded input is tolerated: the empty piece in && is skipped, b without = gets an empty
  // value, and %zz stays as text because it is no hex pair, while %41 becomes A. Multipart is
  // stricter. A missing boundary parameter or a missing closing delimiter rejects the whole body,
  // even when a field before the cut looks complete.
  const std::vector<Case> cases = {
      {"urlencoded with charset and odd pairs",
       {"Application/X-WWW-Form-Urlencoded; charset=UTF-8",
        "a=1&&b&c=%zz&d=%41"},
       DecodedForm{
           FormEnctype::kUrlEncoded,
           {{"a", "1", {}}, {"b", "", {}}, {"c", "%zz", {}}, {"d", "A", {}}}}},
      {"multipart quoted boundary and file",
       {"multipart/form-data; boundary=\"q r\"",
        "--q r\r\nContent-Disposition: form-data; name=\"x\"; "
        "filename=\"f.bin\"\r\nContent-Type: image/png\r\n\r\nDATA\r\n"
        "--q r--\r\n"},
       DecodedForm{FormEnctype::kMultipart, {{"x", "DATA", "f.bin"}}}},
      {"multipart without boundary",
       {"multipart/form-data", "--x\r\n"},
       std::nullopt},
      {"multipart cut short",
       {"multipart/form-data; boundary=b",
        "--b\r\nContent-Disposition: form-data; name=\"x\"\r\n\r\nvalue"},
       std::nullopt},
      {"json is no form", {"application/json", "{\"a\":1}"}, std::nullopt},
      {"no type", {"", "a=1"}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeForm(c.post), c.expected) << c.label;
  }
}

// Letter case is ignored, and an unknown or empty attribute gives the urlencoded type, so the
// function has a usable answer for these inputs too.
TEST(FormEncodingTest, EnctypeFromAttribute) {
  EXPECT_EQ(EnctypeFromAttribute("multipart/form-data"),
            FormEnctype::kMultipart);
  EXPECT_EQ(EnctypeFromAttribute("TEXT/PLAIN"), FormEnctype::kTextPlain);
  EXPECT_EQ(EnctypeFromAttribute("application/x-www-form-urlencoded"),
            FormEnctype::kUrlEncoded);
  EXPECT_EQ(EnctypeFromAttribute("bogus"), FormEnctype::kUrlEncoded);
  EXPECT_EQ(EnctypeFromAttribute(""), FormEnctype::kUrlEncoded);
}

}  // namespace
}  // namespace browser
