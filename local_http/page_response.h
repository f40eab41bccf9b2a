#ifndef LOCAL_HTTP_PAGE_RESPONSE_H_
#define LOCAL_HTTP_PAGE_RESPONSE_H_

#include <string>

#include "local_http/served_request.h"

namespace local_http {

struct PageResponse {
  int status = 200;
  std::string content_type = "text/html; charset=utf-8";
  std::string body;
  // Extra headers, Set-Cookie and Location among them. Without a
  // Cache-Control header of its own, a response is never cached.
  HeaderList headers;
};

}  // namespace local_http

#endif  // LOCAL_HTTP_PAGE_RESPONSE_H_
