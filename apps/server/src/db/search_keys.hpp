#pragma once
// The normalised search columns of customers, suppliers and products: what each record is
// found by, and the filter a list search adds to its SQL (every word of the query inside the
// record's search text, the words bound as parameters).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/database.hpp"

namespace qalamor::server::db {

struct customer_record;
struct supplier_record;
struct product_record;

std::string customer_search_text(const customer_record& c);
std::string supplier_search_text(const supplier_record& s);
std::string product_search_text(const product_record& p);
// The code-normalised text, or nothing for an empty one.
std::optional<std::string> code_key(const std::optional<std::string>& code);

// " AND alias.search_text LIKE $n ..." for each word of `query`, parameters appended to
// `params`; empty for a blank query, and a filter that matches nothing for a query made only
// of signs.
std::string search_filter(std::string_view alias, std::string_view query, std::vector<value>& params);

// Fills the search columns of rows written before they existed. Run after the migrations.
result<int> fill_search_keys(database& db);

}  // namespace qalamor::server::db
