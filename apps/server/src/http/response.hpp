/*
 * Holds one HTTP answer as plain data that handlers return and later steps can still add headers
 * to.
 */
#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/json.hpp"

namespace qalamor::server::http {

// Must stay an aggregate with this member order: the factories initialise it by position, so
// swapping content_type and body would still compile.
struct response {
  int status = 200;
  std::string content_type;  // empty for no body
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;

  static response of_json(const json& body, int status = 200);
  static response no_content();
  static response redirect(std::string location);  // 302
  static response html(std::string body, int status = 200);

  response& with_header(std::string_view name, std::string_view value) {
    headers.emplace_back(std::string(name), std::string(value));
    return *this;
  }
  std::string_view header(std::string_view name) const;  // case-insensitive
};

}  // namespace qalamor::server::http
