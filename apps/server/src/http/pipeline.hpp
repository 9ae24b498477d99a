#pragma once
// Every request goes through here: request id, CORS, route lookup, body rules (JSON only,
// 415 otherwise), the checks of the route (publishable key, bearer token, company scope,
// permission), the idempotency store, one transaction around checks and handler (committed
// only for a successful answer), the problem body of any failure, and the headers every
// answer carries (x-request-id, CORS). It always answers; nothing a client sends escapes as
// an exception.
#include <string>
#include <string_view>

#include "http/cors.hpp"
#include "http/router.hpp"
#include "http/services.hpp"

namespace qalamor::server::http {

inline constexpr std::size_t max_json_depth = 64;

class pipeline {
 public:
  pipeline(app_context& app, const router& routes);

  response handle(request req) const;
  // For answers the HTTP library makes itself (malformed request, body too large).
  response bare_failure(int status, std::string_view path, std::string_view origin) const;

 private:
  response dispatch(request& req) const;
  handler_result run(const route& r, request& req) const;
  result<void, problem> guard(const route& r, request& req, db::connection& c) const;
  handler_result run_idempotent(const route& r, const request& req, services& s) const;
  void finish(response& res, const request& req, std::string_view origin) const;

  app_context& app_;
  const router& routes_;
  cors_policy cors_;
};

// A fresh request id (a random UUID-shaped text; not a secret).
std::string new_request_id();

// Largest nesting of arrays and objects in JSON text, counted without parsing.
std::size_t json_depth(std::string_view text);

}  // namespace qalamor::server::http
