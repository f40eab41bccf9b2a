/*
 * Writes a form of hidden fields as HTML and picks the address it is loaded under. The page has no
 * script or button, so submitting it is left to the code that loads it.
 */
#include "browser/model/replay_page.h"

#include "browser/model/address_parts.h"
#include "browser/model/browser_pages.h"
#include "browser/model/html_escape.h"

namespace browser {

std::string BuildReplayPage(std::string_view action, const DecodedForm& form) {
  std::string page =
      "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title></title>"
      "</head><body><form method=\"post\" accept-charset=\"";
  // This goes inside a double-quoted attribute, where an unescaped quote would end the value
  // early.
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

std::string ReplayBase(std::string_view sender) {
  const std::string scheme = SchemeOf(sender);
  // Both a web scheme and a host are needed; "https:" alone falls through to the blank page.
  if ((scheme == "http" || scheme == "https") && !HostOf(sender).empty()) {
    return std::string(sender);
  }
  return kBlankPage;
}

}  // namespace browser
