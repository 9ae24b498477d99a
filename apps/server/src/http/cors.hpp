#pragma once
// Cross-origin rules for the two browser origins of the UI (the desktop app origin and the
// local web origin). Only an origin on the list gets Access-Control-Allow-Origin, and it gets
// exactly its own text back.
#include <string>
#include <string_view>
#include <vector>

#include "http/request.hpp"
#include "http/response.hpp"

namespace qalamor::server::http {

inline constexpr std::string_view cors_allow_methods = "GET, POST, PUT, PATCH, DELETE, OPTIONS";
inline constexpr std::string_view cors_allow_headers =
    "authorization, content-type, apikey, x-client, x-client-info, x-supabase-api-version, idempotency-key";
inline constexpr std::string_view cors_expose_headers = "x-request-id, Content-Disposition, Retry-After";

class cors_policy {
 public:
  explicit cors_policy(std::vector<std::string> origins) : origins_(std::move(origins)) {}

  bool allowed(std::string_view origin) const;
  // The answer to an OPTIONS request: 204 with the allowances for a listed origin, a 403
  // problem otherwise.
  response preflight(const request& req) const;
  // Adds the headers every answer to a listed origin carries.
  void decorate(response& res, std::string_view origin) const;

 private:
  std::vector<std::string> origins_;
};

}  // namespace qalamor::server::http
