/*
 * Wraps the library's parser and writer with throwing on bad text switched off, and instantiates
 * the shared templates.
 */
#include "common/json.hpp"

template class nlohmann::basic_json<nlohmann::ordered_map>;
template class nlohmann::detail::serializer<qalamor::server::json>;

namespace qalamor::server {

json parse_json(std::string_view text) { return json::parse(text, nullptr, false); }

// An indent of -1 gives compact, single-line text.
std::string dump(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

}  // namespace qalamor::server
