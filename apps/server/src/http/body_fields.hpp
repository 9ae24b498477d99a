#pragma once
// Reading fields of a JSON request body without exceptions.
#include <optional>
#include <string>
#include <string_view>

#include "common/json.hpp"

namespace qalamor::server::http {

// The field when it is a string.
inline std::optional<std::string> string_field(const json& body, std::string_view name) {
  if (!body.is_object()) return std::nullopt;
  const auto it = body.find(name);
  if (it == body.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// A missing body reads as an empty object.
inline const json& body_object(const json& body) {
  static const json empty = json::object();
  return body.is_null() ? empty : body;
}

}  // namespace qalamor::server::http
