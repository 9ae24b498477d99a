#pragma once
// The JSON of a quote, written here and nowhere else (the list row, and the detail with its
// lines), with the actions its lifecycle policy allows the caller.
#include "books/context.hpp"
#include "common/json.hpp"
#include "sales/quotes.hpp"

namespace qalamor::server::routes {

json quote_json(const sales::sales_env& env, const sales::quote_details& d, bool with_lines);
// The quote read with what it shows beside it, then written.
books::outcome<json> quote_json(sales::sales_env& env, const db::quote_record& q, bool with_lines);
json quote_conversion_json(const sales::quote_conversion& c);

}  // namespace qalamor::server::routes
