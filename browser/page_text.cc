/*
 * Takes addresses apart as text and builds the strings and HTML pages that depend on them. HostOf
 * relies on SchemeOf to find where the authority starts, and PopupTitle uses both. The crash and
 * error pages share one template, which escapes the texts it is given, so callers pass plain text.
 * No state is kept between calls.
 */
#include "browser/page_text.h"

#include <array>
#include <cctype>

#include "browser/ascii_lower.h"
#include "browser/html_escape.h"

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

std::string SchemeOf(std::string_view url) {
  // Only a colon that ends a valid scheme counts: "/a:b" fails on its first character and "a/b:c"
  // on the slash.
  const std::size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0 ||
      !std::isalpha(static_cast<unsigned char>(url[0]))) {
    return "";
  }
  for (const char c : url.substr(0, colon)) {
    // The cctype functions are undefined for negative values, which non-ASCII bytes have where
    // char is signed.
    const auto byte = static_cast<unsigned char>(c);
    if (!std::isalnum(byte) && c != '+' && c != '-' && c != '.') {
      return "";
    }
  }
  return AsciiLower(url.substr(0, colon));
}

std::string HostOf(std::string_view url) {
  const std::string scheme = SchemeOf(url);
  if (scheme.empty()) {
    return "";
  }
  // Lowering the case keeps the length, so the scheme's size plus one for the colon is where the
  // rest begins.
  std::string_view rest = url.substr(scheme.size() + 1);
  if (!rest.starts_with("//")) {
    return "";
  }
  rest.remove_prefix(2);
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  // The last "@" ends the user part: "me@Host:81" leaves "Host:81", returned as "host:81".
  const std::size_t at = authority.rfind('@');
  if (at != std::string_view::npos) {
    authority.remove_prefix(at + 1);
  }
  return AsciiLower(authority);
}

std::string_view WithoutFragment(std::string_view url) {
  // With no "#", find gives npos and substr keeps everything. The result is a view into the
  // caller's text and must not outlive it.
  return url.substr(0, url.find('#'));
}

std::string PopupTitle(std::string_view page_title,
                       std::string_view url,
                       bool tls_errors) {
  const std::string scheme = SchemeOf(url);
  // Certificate errors count for https alone; other schemes, such as about, are not marked.
  const bool insecure = scheme == "http" || (scheme == "https" && tls_errors);
  std::string site = HostOf(url);
  if (insecure) {
    site = site.empty() ? "Not secure" : "Not secure: " + site;
  }
  if (page_title.empty()) {
    return site;
  }
  if (site.empty()) {
    return std::string(page_title);
  }
  return std::string(page_title) + " \u2014 " + site;
}

bool IsReplayableHeader(std::string_view name) {
  static constexpr std::array<std::string_view, 9> kEngineOwned = {
      "content-type", "content-length",    "host",
      "connection",   "transfer-encoding", "expect",
      "origin",       "referer",           "cookie"};
  const std::string lower = AsciiLower(name);
  // The prefix covers the whole family, Sec-Fetch-Mode and Sec-Fetch-Site alike, without listing
  // each name.
  if (lower.empty() || lower.starts_with("sec-fetch-")) {
    return false;
  }
  for (const std::string_view owned : kEngineOwned) {
    if (lower == owned) {
      return false;
    }
  }
  return true;
}

std::string BuildCrashPage(std::string_view url) {
  return StandInPage("This page stopped working",
                     "Something went wrong while showing this page.", url);
}

std::string BuildErrorPage(std::string_view url, std::string_view message) {
  return StandInPage("This page could not be loaded", message, url);
}

}  // namespace browser
