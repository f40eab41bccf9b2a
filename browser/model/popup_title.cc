/*
 * Joins the page title and the host into one window title, with the warning on the host's side,
 * where it stays even if both are empty.
 */
#include "browser/model/popup_title.h"

#include "browser/model/address_parts.h"

namespace browser {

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
  // Title "Map" on the plain http host "h" gives "Map — Not secure: h".
  return std::string(page_title) + " \u2014 " + site;
}

}  // namespace browser
