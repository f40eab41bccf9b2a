/*
 * Checks the text that selects a profile and the text of a show request. Names are tested on their
 * own first, then as they arrive through the command line, where a bad one must lead to an error.
 * Show requests are tested in both directions, writing and reading, and an unusable startup id
 * costs the id but not the request.
 */
#include "profiles/profile_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "profiles/show_request.h"

namespace profiles {
namespace {

TEST(ProfileNameTest, OnlyPlainShortNames) {
  // A name has 1 to 32 characters: 32 pass, 33 do not. The row with a NUL gives its length, 3,
  // because a string built from the bare literal would end at "a" and be valid.
  const struct {
    std::string name;
    bool valid;
  } cases[] = {
      {"2", true},          {"main-account_2", true},
      {"ABCxyz0189", true}, {std::string(32, 'a'), true},
      {"", false},          {std::string(33, 'a'), false},
      {".", false},         {"..", false},
      {"a/b", false},       {"/etc", false},
      {"two words", false}, {" 2", false},
      {"a\nb", false},      {std::string("a\0b", 3), false},
      {"näme", false},      {"账号", false},
      {"a.b", false},       {"~", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsValidProfileName(c.name), c.valid) << '"' << c.name << '"';
  }
}

TEST(StartOptionsTest, ProfileOptionAndEverythingElseIgnored) {
  // When the option repeats, the last one wins, yet a bad name is an error even after a good one.
  // The option must match whole, so --profiles is ignored.
  const struct {
    std::vector<const char*> arguments;
    std::optional<std::string> profile;
    bool error;
  } cases[] = {
      {{}, std::nullopt, false},
      {{"--profile", "2"}, "2", false},
      {{"--profile=main"}, "main", false},
      {{"-x", "file.txt", "--profile", "a", "--other"}, "a", false},
      {{"--profile", "a", "--profile=b"}, "b", false},
      {{"--profiles", "a"}, std::nullopt, false},
      {{"--profile"}, std::nullopt, true},
      {{"--profile="}, std::nullopt, true},
      {{"--profile", ".."}, std::nullopt, true},
      {{"--profile", "a", "--profile", "../x"}, std::nullopt, true},
      // The name is the next argument, whatever it looks like.
      {{"--profile", "--help"}, "--help", false},
  };
  for (const auto& c : cases) {
    // The first entry is the program's own name, as in main, so the row's arguments start at index
    // 1.
    std::vector<const char*> argv = {"zerikath"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    const StartOptions options =
        ParseStartOptions(static_cast<int>(argv.size()), argv.data());
    std::string line;
    for (const char* argument : c.arguments) {
      line += std::string(argument) + " ";
    }
    EXPECT_EQ(!options.error.empty(), c.error) << line;
    // Rows that expect an error make no claim about the profile field.
    if (!c.error) {
      EXPECT_EQ(options.profile, c.profile) << line;
    }
  }
}

TEST(ShowRequestTest, CarriesOnlyAPlainStartupId) {
  EXPECT_EQ(ShowRequestText(""), "show\n");
  EXPECT_EQ(ShowRequestText("openbox-1-_TIME42"), "show openbox-1-_TIME42\n");
  EXPECT_EQ(ShowRequestText("bad id"), "show\n");

  // No value means the text is not a show request; an empty string means it is one without a
  // usable id. The newline is required, so "show" alone is refused. An id of 256 characters is
  // kept and one of 257 is dropped.
  const struct {
    std::string text;
    std::optional<std::string> startup_id;
  } cases[] = {
      {"show\n", ""},
      {"show openbox-1-_TIME42\n", "openbox-1-_TIME42"},
      {"show two words\n", ""},
      {"show \x1b[2J\n", ""},
      {"show " + std::string(257, 'x') + "\n", ""},
      {"show " + std::string(256, 'x') + "\n", std::string(256, 'x')},
      {"show", std::nullopt},
      {"showing\n", std::nullopt},
      {"hide\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseShowRequest(c.text), c.startup_id) << c.text;
  }
}

}  // namespace
}  // namespace profiles
