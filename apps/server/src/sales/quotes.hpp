#pragma once
// Quotes: numbered when saved, never in the books, moved through draft → sent → accepted →
// converted (with rejected and expired beside), and converted once into a draft invoice
// under the client's invoice id.
#include <set>
#include <string>

#include "books/context.hpp"
#include "common/json.hpp"
#include "db/quotes_repository.hpp"
#include "sales/invoices.hpp"

namespace qalamor::server::sales {

books::outcome<db::quote_record> create_quote(sales_env& env, const json& body);
books::outcome<db::quote_record> change_quote(sales_env& env, const std::string& id, const json& body);
// POST quotes/{id}/status: draft → sent, sent → accepted, sent or expired → rejected,
// rejected → draft.
books::outcome<db::quote_record> set_quote_status(sales_env& env, const std::string& id, const std::string& status);
// POST quotes/{id}/convert: an accepted quote becomes a draft invoice with its lines, prices
// and tax. Sent again with the same invoice id it answers the same invoice.
books::outcome<json> convert_quote(sales_env& env, const std::string& id, const std::string& invoice_id);
books::outcome<void> delete_quote(sales_env& env, const std::string& id);
books::outcome<db::quote_record> load_quote(sales_env& env, const std::string& id);

books::outcome<json> quote_json(sales_env& env, const db::quote_record& q, bool with_lines);

}  // namespace qalamor::server::sales
