#pragma once
// One HTTP request as the pipeline and the handlers see it, independent of the HTTP library.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/json.hpp"
#include "domain/company.hpp"
#include "domain/permissions.hpp"

namespace qalamor::server::http {

// The signed-in caller, filled by the bearer check.
struct principal {
  std::string user_id;
  std::string session_id;
  std::string email;
};

// The caller's place in the company of the path, filled by the company scope check.
struct company_scope {
  domain::company_record company;
  domain::member_rights rights;
};

struct request {
  std::string method;                                        // upper case
  std::string path;                                          // decoded, without the query
  std::vector<std::pair<std::string, std::string>> query;    // decoded, in order
  std::vector<std::pair<std::string, std::string>> headers;  // names in lower case
  std::string body;
  std::string remote_addr;
  // The parts of a multipart/form-data body (field name, bytes) when the listener has already
  // taken the body apart; the body is then empty.
  std::vector<std::pair<std::string, std::string>> form_parts;

  // Filled by the pipeline before the handler runs.
  std::string request_id;
  std::map<std::string, std::string, std::less<>> params;  // from the route pattern
  json body_json;                                          // the parsed body; null when there was none
  std::optional<principal> caller;
  std::optional<company_scope> company;

  // First value, or "" (names are matched in lower case).
  std::string_view header(std::string_view lower_name) const {
    for (const auto& [k, v] : headers)
      if (k == lower_name) return v;
    return {};
  }
  std::optional<std::string_view> query_value(std::string_view name) const {
    for (const auto& [k, v] : query)
      if (k == name) return std::string_view(v);
    return std::nullopt;
  }
  std::string_view param(std::string_view name) const {
    const auto it = params.find(name);
    return it == params.end() ? std::string_view() : std::string_view(it->second);
  }
};

}  // namespace qalamor::server::http
