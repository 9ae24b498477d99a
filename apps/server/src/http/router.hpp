#pragma once
// The route table: method and path pattern ("/v1/companies/{company_id}/settings/company")
// to a handler and what the pipeline checks before calling it.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "http/problem.hpp"
#include "http/request.hpp"
#include "http/response.hpp"
#include "http/services.hpp"
#include "shared/result.hpp"

namespace qalamor::server::http {

using handler_result = result<response, problem>;
using handler = std::function<handler_result(const request&, services&)>;

// What a JSON body may weigh; an upload declares its own limit on its route.
inline constexpr std::size_t json_body_limit = 1u << 20;

enum class access {
  open,           // anyone
  identity_key,   // /auth/v1 calls: the publishable key in "apikey"
  identity_user,  // /auth/v1 calls on the signed-in user: the key and a live access token
  signed_in,      // /v1: a live access token of a session that was not replaced
  company,        // signed_in and a member of the company {company_id} of the path
};

enum class tx_kind {
  automatic,  // one transaction around the handler, read for GET (with the checks), write otherwise
  own,        // the handler opens its own (slow work such as password hashing stays outside)
};

struct route {
  std::string method;
  std::string pattern;
  handler fn;
  access who = access::signed_in;
  std::string permission;   // company routes: the key the caller must hold; empty for members
  bool before_v2 = false;   // company routes that answer while the company is not on this system
  bool idempotent = false;  // creates: a repeated id / request_id answers the stored result
  tx_kind tx = tx_kind::automatic;
  bool raw_body = false;                     // the handler reads the body itself (uploads); it is not parsed as JSON
  std::size_t body_limit = json_body_limit;  // bytes; a longer body is refused before it is read
};

struct route_match {
  const route* found = nullptr;
  std::map<std::string, std::string, std::less<>> params;
};

struct route_miss {
  bool path_known = false;  // some other method serves this path: 405
  std::string allow;        // those methods, for the Allow header
};

class router {
 public:
  void add(route r);
  // HEAD is served by GET routes.
  result<route_match, route_miss> find(std::string_view method, std::string_view path) const;
  const std::vector<route>& routes() const { return routes_; }
  // The largest body any route takes.
  std::size_t largest_body_limit() const;

 private:
  struct compiled {
    std::vector<std::string> segments;  // "{name}" matches one non-empty segment
  };
  std::vector<route> routes_;
  std::vector<compiled> compiled_;
};

// Failures under /auth/v1 are written for the identity client library.
error_style style_for_path(std::string_view path);

}  // namespace qalamor::server::http
