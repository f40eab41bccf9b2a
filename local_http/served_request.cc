/*
 * Lookups on a received request, worked out afresh at each call and leaving the request unchanged.
 */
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

std::optional<std::string> ServedRequest::QueryValue(
    const std::string& name) const {
  // Without the form flag a '+' stays a plus sign. A query that cannot be parsed gives a null
  // table, and so no value.
  g_autoptr(GHashTable) fields =
      g_uri_parse_params(query.c_str(), -1, "&", G_URI_PARAMS_NONE, nullptr);
  const auto* value =
      fields
          ? static_cast<const char*>(g_hash_table_lookup(fields, name.c_str()))
          : nullptr;
  // Copied because the table frees its strings on return.
  return value ? std::optional<std::string>(value) : std::nullopt;
}

}  // namespace local_http
