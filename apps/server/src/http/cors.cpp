/*
 * Matches origins against the configured list and sets the CORS headers; preflight leaves
 * Access-Control-Allow-Origin to decorate, so a browser accepts its 204 only after decorate has
 * run on it too.
 */
#include "http/cors.hpp"

#include <algorithm>

#include "http/problem.hpp"
#include "http/router.hpp"

namespace qalamor::server::http {

bool cors_policy::allowed(std::string_view origin) const {
  // The whole text must match, so another port is another origin.
  return !origin.empty() && std::find(origins_.begin(), origins_.end(), origin) != origins_.end();
}

response cors_policy::preflight(const request& req) const {
  const std::string_view origin = req.header("origin");
  if (!allowed(origin)) {
    problem p{403, "origin_not_allowed", "", "Origin not allowed"};
    return render(p, style_for_path(req.path), req.request_id);
  }
  response r = response::no_content();
  r.with_header("Access-Control-Allow-Methods", cors_allow_methods)
      .with_header("Access-Control-Allow-Headers", cors_allow_headers)
      .with_header("Access-Control-Max-Age", "600");
  return r;
}

void cors_policy::decorate(response& res, std::string_view origin) const {
  // Set before the check, so that shared caches keep answers for different origins apart.
  res.with_header("Vary", "Origin");
  if (!allowed(origin)) return;
  res.with_header("Access-Control-Allow-Origin", origin)
      .with_header("Access-Control-Expose-Headers", cors_expose_headers);
}

}  // namespace qalamor::server::http
