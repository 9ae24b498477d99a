#pragma once
// Quote request bodies read into the engine's commands, with the field errors (paths and
// Arabic texts) the forms show.
#include "books/context.hpp"
#include "common/json.hpp"
#include "sales/quotes.hpp"

namespace qalamor::server::routes {

sales::create_quote_command read_create_quote(const json& body);
sales::quote_fields read_change_quote(const json& body);
// {status}: draft, sent, accepted, rejected or converted (refused by the engine with its hint).
books::outcome<sales::quote_status> read_quote_status(const json& body);
books::outcome<sales::convert_quote_command> read_convert_quote(const json& body);

}  // namespace qalamor::server::routes
