#pragma once
// Outgoing HTTP for the host's own use (the update feed); the page never reaches it.
#include <chrono>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "shared/result.hpp"

namespace qalamor::platform {

struct http_request {
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::chrono::milliseconds timeout{0};        // the whole exchange; 0: no limit
  std::chrono::milliseconds stall_timeout{0};  // no byte for this long ends it; 0: no limit
  std::size_t max_bytes = 0;                   // a longer body fails with "too_large"
  bool https_only = false;                     // else http and https; the same for every redirect
  int max_redirects = 5;
};

struct http_response {
  long status = 0;
  std::string body;
};

class http_client {
 public:
  virtual ~http_client() = default;
  // Any status is a response. Failures: "network" (no answer: connection, TLS, timeout, a
  // redirect to a refused scheme) or "too_large"; the detail says what happened.
  virtual result<http_response> get(const http_request& request) = 0;
};

}  // namespace qalamor::platform
