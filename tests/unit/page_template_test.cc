/*
 * Fills a table of small pages from one shared value map and compares each whole result. The rows
 * demand a single pass: known names are replaced wherever they occur, while unknown or unclosed
 * placeholders stay as text.
 */
#include "demo/page_template.h"

#include <gtest/gtest.h>

#include <string>

namespace demo {
namespace {

TEST(PageTemplateTest, FillsKnownPlaceholdersOnce) {
  struct Case {
    const char* page;
    const char* filled;
  };
  const Case cases[] = {
      {"", ""},
      {"no placeholders", "no placeholders"},
      {"<b>{{name}}</b>", "<b>Ayla</b>"},
      {"{{name}} and {{name}}", "Ayla and Ayla"},
      {"{{url}}?x={{name}}", "http://h/?x=Ayla"},
      // A value that looks like a placeholder stays as it came.
      {"{{trap}}", "{{name}}"},
      {"{{unknown}} {{name}}", "{{unknown}} Ayla"},
      {"{{{name}}}", "{Ayla}"},
      {"{{name", "{{name"},
      {"name}}", "name}}"},
      {"{ {name} }", "{ {name} }"},
  };
  // The value of trap is itself a placeholder, so a second pass over the filled text would give
  // "Ayla" for that row.
  const std::map<std::string, std::string> values = {
      {"name", "Ayla"}, {"url", "http://h/"}, {"trap", "{{name}}"}};
  for (const Case& c : cases) {
    EXPECT_EQ(FillTemplate(c.page, values), c.filled) << c.page;
  }
}

}  // namespace
}  // namespace demo
