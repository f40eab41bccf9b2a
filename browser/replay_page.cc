/*
 * Builds the page by appending strings. Charset, action, names and values go through HtmlEscape
 * because they land inside double-quoted attributes, where a bare quote would end the value early.
 * Entries keep their order, duplicates included.
 */
#include "browser/replay_page.h"

#include "browser/html_escape.h"

namespace browser {

std::string BuildReplayPage(std::string_view action, const DecodedForm& form) {
  std::string page =
      "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title></title>"
      "</head><body><form method=\"post\" accept-charset=\"";
  page += HtmlEscape(form.charset);
  page += "\" action=\"";
  page += HtmlEscape(action);
  page += "\" enctype=\"";
  page += EnctypeName(form.enctype);
  page += "\">";
  for (const FormEntry& entry : form.entries) {
    page += "<input type=\"hidden\" name=\"";
    page += HtmlEscape(entry.name);
    page += "\" value=\"";
    page += HtmlEscape(entry.value);
    page += "\">";
  }
  page += "</form></body></html>";
  return page;
}

}  // namespace browser
