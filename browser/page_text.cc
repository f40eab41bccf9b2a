#include "browser/page_text.h"

#include <array>
#include <cctype>

#include "browser/form_encoding.h"

namespace browser {

namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return lower;
}

}  // namespace

std::string SchemeOf(std::string_view url) {
  const std::size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0 ||
      !std::isalpha(static_cast<unsigned char>(url[0]))) {
    return "";
  }
  for (const char c : url.substr(0, colon)) {
    const auto byte = static_cast<unsigned char>(c);
    if (!std::isalnum(byte) && c != '+' && c != '-' && c != '.') {
      return "";
    }
  }
  return Lower(url.substr(0, colon));
}

std::string HostOf(std::string_view url) {
  const std::string scheme = SchemeOf(url);
  if (scheme.empty()) {
    return "";
  }
  std::string_view rest = url.substr(scheme.size() + 1);
  if (!rest.starts_with("//")) {
    return "";
  }
  rest.remove_prefix(2);
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  const std::size_t at = authority.rfind('@');
  if (at != std::string_view::npos) {
    authority.remove_prefix(at + 1);
  }
  return Lower(authority);
}

std::string_view WithoutFragment(std::string_view url) {
  return url.substr(0, url.find('#'));
}

std::string PopupTitle(std::string_view page_title,
                       std::string_view url,
                       bool tls_errors) {
  const std::string scheme = SchemeOf(url);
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
  static constexpr std::array<std::string_view, 6> kEngineOwned = {
      "content-type", "content-length",    "host",
      "connection",   "transfer-encoding", "expect"};
  const std::string lower = Lower(name);
  if (lower.empty()) {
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
  const std::string target =
      HtmlEscape(url.empty() ? std::string_view("about:blank") : url);
  return "<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
         "<title>This page stopped working</title><style>"
         "body{font-family:sans-serif;background:#f4f4f4;color:#222;"
         "margin:0;display:flex;align-items:center;justify-content:center;"
         "height:100vh}"
         "main{max-width:28em;padding:1em;text-align:center}"
         "a{display:inline-block;margin-top:1em;padding:.5em 1.5em;"
         "background:#2a6ebb;color:#fff;text-decoration:none;"
         "border-radius:4px}"
         "</style></head><body><main><h1>This page stopped working</h1>"
         "<p>Something went wrong while showing this page.</p>"
         "<a id=\"reload\" href=\"" +
         target + "\">Reload</a></main></body></html>";
}

}  // namespace browser
