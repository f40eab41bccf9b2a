#include "local_http/served_request.h"

#include <glib.h>

namespace local_http {

std::string ServedRequest::Target() const {
  return query.empty() ? path : path + "?" + query;
}

std::optional<std::string> ServedRequest::Header(
    const std::string& name) const {
  for (const auto& [key, value] : headers) {
    if (g_ascii_strcasecmp(key.c_str(), name.c_str()) == 0) {
      return value;
    }
  }
  return std::nullopt;
}

}  // namespace local_http
