#pragma once
// Every request goes through here: request id, CORS, route lookup, body rules (JSON only,
// 415 otherwise), the checks of the route (publishable key, bearer token, company scope,
// permission; for a write, read before its turn to write), the idempotency store, one
// transaction around the handler (committed when the handler answers, rolled back when it
// fails), the problem body of any failure, and the headers every answer carries
// (x-request-id, CORS). It always answers; nothing a client sends escapes as an exception.
#include <optional>
#include <string>
#include <string_view>

#include "http/cors.hpp"
#include "http/router.hpp"
#include "http/services.hpp"

namespace qalamor::server::http {

inline constexpr std::size_t max_json_depth = 64;
// Values of one JSON body (a 500-line document is about 15000); the parsed tree costs a few
// dozen bytes per value whatever the text's length.
inline constexpr std::size_t max_json_values = 50000;

// What is decided from the request line and headers alone, before any body is read.
struct admission {
  std::optional<response> refusal;  // the whole answer to send instead of reading the body
  std::size_t body_limit = 0;       // bytes the route takes
};

class pipeline {
 public:
  pipeline(app_context& app, const router& routes);

  response handle(request req) const;
  // The route exists, a declared Content-Length fits its limit, and the publishable key or
  // the token's signature and lifetime are good. `head` carries no body; handle() still makes
  // every check once the body is there.
  admission admit(request head, std::optional<std::size_t> declared_length) const;
  // For answers the HTTP library makes itself (malformed request, body too large).
  response bare_failure(int status, std::string_view path, std::string_view origin) const;

 private:
  response dispatch(request& req) const;
  result<const route*, response> lookup(request& req) const;
  result<void, problem> check_credentials(const route& r, const request& req) const;
  handler_result run(const route& r, request& req) const;
  result<void, problem> guard(const route& r, request& req, db::connection& c) const;
  // `fingerprint`: of the body, taken before the write's turn.
  handler_result run_idempotent(const route& r, const request& req, services& s, const std::string& fingerprint) const;
  void finish(response& res, const request& req, std::string_view origin) const;

  app_context& app_;
  const router& routes_;
  cors_policy cors_;
};

// A fresh request id (a random UUID-shaped text; not a secret).
std::string new_request_id();

// The largest nesting of arrays and objects in JSON text and an upper bound of its values,
// counted without parsing.
struct json_shape {
  std::size_t depth = 0;
  std::size_t values = 0;
};
json_shape json_shape_of(std::string_view text);

}  // namespace qalamor::server::http
