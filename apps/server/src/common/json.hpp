#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace qalamor::server {

// Insertion-ordered, so that answers keep the key order the handlers build.
using json = nlohmann::ordered_json;

// Parses without exceptions: a discarded value (is_discarded()) for malformed text.
json parse_json(std::string_view text);

// Text of a JSON value that never throws: invalid UTF-8 from outside is replaced, not fatal.
std::string dump(const json& value);

}  // namespace qalamor::server

// The JSON type is compiled once, in json.cpp; every other file only uses it.
extern template class nlohmann::basic_json<nlohmann::ordered_map>;
extern template class nlohmann::detail::serializer<qalamor::server::json>;
