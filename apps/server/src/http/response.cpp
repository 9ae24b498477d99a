/*
 * Builds the common kinds of answer and looks up their headers. The factories fill the struct by
 * position: status, content type, body, headers.
 */
#include "http/response.hpp"

#include "common/text.hpp"

namespace qalamor::server::http {

response response::of_json(const json& body, int status) {
  return response{status, "application/json; charset=utf-8", dump(body), {}};
}

response response::no_content() { return response{204, "", "", {}}; }

response response::redirect(std::string location) {
  response r{302, "", "", {}};
  r.headers.emplace_back("Location", std::move(location));
  return r;
}

response response::html(std::string body, int status) {
  return response{status, "text/html; charset=utf-8", std::move(body), {}};
}

// The first match wins. The view points into this response, so it must not outlive it or a change
// to headers.
std::string_view response::header(std::string_view name) const {
  for (const auto& [k, v] : headers)
    if (text::iequals(k, name)) return v;
  return {};
}

}  // namespace qalamor::server::http
