#include "browser/model/browser_pages.h"

#include "browser/model/html_escape.h"

namespace browser {

namespace {

// A page the browser shows in place of one it could not show. Its text sits
// on a card with colours of its own, so it stays readable whatever
// background a window gives the page.
std::string StandInPage(std::string_view title,
                        std::string_view text,
                        std::string_view url) {
  const std::string target =
      HtmlEscape(url.empty() ? std::string_view("about:blank") : url);
  return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" +
         HtmlEscape(title) +
         "</title><style>"
         "html{background:#f4f4f4}"
         "body{font-family:sans-serif;margin:0;min-height:100vh;"
         "display:flex;align-items:center;justify-content:center}"
         "main{max-width:28em;margin:1em;padding:1em 1.5em;"
         "text-align:center;background:#f4f4f4;color:#222;"
         "border-radius:6px;overflow-wrap:anywhere}"
         "a{display:inline-block;margin-top:1em;padding:.5em 1.5em;"
         "background:#2a6ebb;color:#fff;text-decoration:none;"
         "border-radius:4px}"
         "</style></head><body><main><h1>" +
         HtmlEscape(title) + "</h1><p>" + HtmlEscape(text) +
         "</p><a id=\"reload\" href=\"" + target +
         "\">Try again</a></main></body></html>";
}

}  // namespace

std::string BuildCrashPage(std::string_view url) {
  return StandInPage("This page stopped working",
                     "Something went wrong while showing this page.", url);
}

std::string BuildErrorPage(std::string_view url, std::string_view message) {
  return StandInPage("This page could not be loaded", message, url);
}

}  // namespace browser
