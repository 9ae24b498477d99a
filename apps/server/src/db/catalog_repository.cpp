/*
 * Keeps products and warehouses, and answers the stock and duplicate questions asked about them.
 * Product reads share a SELECT that adds up stock from stock_levels on the fly, so the quantity in
 * a record is a result and is never written back by the methods here. Product writes also store a
 * normalised search text and normalised code keys, which the filtered list, the count and
 * with_code_key depend on. Cost and the default warehouse flag each have their own method for
 * changes after insertion.
 */
#include "db/catalog_repository.hpp"

#include "db/journal_repository.hpp"
#include "db/search_keys.hpp"
#include "db/sql_params.hpp"

namespace qalamor::server::db {
namespace {

// Cells 0 to 20 are plain columns and cell 21 is the stock total over all warehouses, in the order
// to_product reads them. COALESCE turns the null sum of a product with no stock rows into 0. The
// alias p is required by the filters appended to this text.
constexpr const char* product_columns =
    "SELECT p.id, p.company_id, p.product_type, p.name_ar, p.name, p.code, p.barcode, p.category, p.unit, "
    "p.description, p.price, p.price_gross, p.price_includes_tax, p.tax_rate, p.tax_category, p.cost, p.track_stock, "
    "p.stock_alert_at, p.is_active, p.created_at, p.updated_at, "
    "(SELECT COALESCE(SUM(s.quantity), 0) FROM stock_levels s WHERE s.company_id = p.company_id AND s.product_id = "
    "p.id) "
    "FROM products p ";

// Reads by position, so a column added in the middle of product_columns shifts each index after
// it, and the ORDER BY 22 in low_stock as well.
product_record to_product(const row& r) {
  product_record p;
  p.id = text(r[0]);
  p.company_id = text(r[1]);
  p.type = text(r[2]);
  p.name_ar = text(r[3]);
  p.name = text(r[4]);
  p.code = opt_text(r[5]);
  p.barcode = opt_text(r[6]);
  p.category = opt_text(r[7]);
  p.unit = text(r[8]);
  p.description = opt_text(r[9]);
  p.price = integer(r[10]);
  p.price_gross = opt_integer(r[11]);
  p.price_includes_tax = integer(r[12]) != 0;
  p.tax_rate = integer(r[13]);
  p.tax_category = opt_text(r[14]);
  p.cost = integer(r[15]);
  p.track_stock = integer(r[16]) != 0;
  p.stock_alert_at = integer(r[17]);
  p.is_active = integer(r[18]) != 0;
  p.created_at = integer(r[19]);
  p.updated_at = integer(r[20]);
  p.stock_qty = integer(r[21]);
  return p;
}

// Builds the WHERE clause and its parameters together. The caller must pass `params` holding
// exactly the company id, because the text names it as $1. Each value is pushed before its number
// is taken, so the vector's size is the placeholder number: with both filters set, active is $2
// and type is $3; with type alone, type is $2.
std::string where_of(const product_filter& f, std::vector<value>& params) {
  std::string w = " WHERE p.company_id = $1";
  if (f.active) {
    params.push_back(flag(*f.active));
    w += sql_part(" AND p.is_active = ", params.size());
  }
  if (f.type) {
    params.emplace_back(*f.type);
    w += sql_part(" AND p.product_type = ", params.size());
  }
  // An empty search means no search. The helper receives the same vector because its own values
  // have to continue the numbering.
  if (f.q && !f.q->empty()) w += search_filter("p", *f.q, params);
  return w;
}

constexpr const char* warehouse_columns =
    "SELECT id, company_id, name_ar, code, location, notes, is_active, is_default, created_at, updated_at FROM "
    "warehouses ";

// Positional like to_product, but through aggregate initialisation, so the field order of
// warehouse_record matters too.
warehouse_record to_warehouse(const row& r) {
  return {text(r[0]),     text(r[1]),         text(r[2]),         opt_text(r[3]), opt_text(r[4]),
          opt_text(r[5]), integer(r[6]) != 0, integer(r[7]) != 0, integer(r[8]),  integer(r[9])};
}

}  // namespace

// The last three columns are not fields of the record: they are derived from it here, so that
// searches and code lookups can compare against stored normalised text.
result<void> catalog_repository::insert(const product_record& p) {
  auto r = c_.execute(
      "INSERT INTO products (id, company_id, product_type, name_ar, name, code, barcode, category, unit, description, "
      "price, price_gross, price_includes_tax, tax_rate, tax_category, cost, track_stock, stock_alert_at, is_active, "
      "created_at, updated_at, search_text, code_key, barcode_key) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, "
      "$11, $12, $13, $14, $15, $16, $17, $18, $19, $20, $21, $22, $23, $24)",
      {p.id,
       p.company_id,
       p.type,
       p.name_ar,
       p.name,
       optional_text(p.code),
       optional_text(p.barcode),
       optional_text(p.category),
       p.unit,
       optional_text(p.description),
       p.price,
       optional_int(p.price_gross),
       flag(p.price_includes_tax),
       p.tax_rate,
       optional_text(p.tax_category),
       p.cost,
       flag(p.track_stock),
       p.stock_alert_at,
       flag(p.is_active),
       p.created_at,
       p.updated_at,
       product_search_text(p),
       optional_text(code_key(p.code)),
       optional_text(code_key(p.barcode))});
  if (!r) return r.error();
  return ok;
}

// The search text and both keys are computed again from the new values; left out, lookups would go
// on matching the old name or code. Besides the cost, created_at and the computed stock_qty are
// not written either.
result<void> catalog_repository::update(const product_record& p) {
  auto r = c_.execute(
      "UPDATE products SET product_type = $3, name_ar = $4, name = $5, code = $6, barcode = $7, category = $8, "
      "unit = $9, description = $10, price = $11, price_gross = $12, price_includes_tax = $13, tax_rate = $14, "
      "tax_category = $15, track_stock = $16, stock_alert_at = $17, is_active = $18, updated_at = $19, "
      "search_text = $20, code_key = $21, barcode_key = $22 WHERE company_id = $1 AND id = $2",
      {p.company_id,
       p.id,
       p.type,
       p.name_ar,
       p.name,
       optional_text(p.code),
       optional_text(p.barcode),
       optional_text(p.category),
       p.unit,
       optional_text(p.description),
       p.price,
       optional_int(p.price_gross),
       flag(p.price_includes_tax),
       p.tax_rate,
       optional_text(p.tax_category),
       flag(p.track_stock),
       p.stock_alert_at,
       flag(p.is_active),
       p.updated_at,
       product_search_text(p),
       optional_text(code_key(p.code)),
       optional_text(code_key(p.barcode))});
  if (!r) return r.error();
  return ok;
}

// Touches only the cost and the update time, so it can run without loading the product or
// overwriting its other fields.
result<void> catalog_repository::set_cost(std::string_view company_id, std::string_view product_id, std::int64_t cost,
                                          std::int64_t now) {
  auto r = c_.execute("UPDATE products SET cost = $3, updated_at = $4 WHERE company_id = $1 AND id = $2",
                      {std::string(company_id), std::string(product_id), cost, now});
  if (!r) return r.error();
  return ok;
}

result<std::optional<product_record>> catalog_repository::find_product(std::string_view company_id,
                                                                       std::string_view id) {
  auto found = c_.query(std::string(product_columns) + "WHERE p.company_id = $1 AND p.id = $2",
                        {std::string(company_id), std::string(id)});
  if (!found) return found.error();
  if (found->empty()) return std::optional<product_record>{};
  return std::optional<product_record>{to_product(found->front())};
}

result<std::vector<product_record>> catalog_repository::products(std::string_view company_id, const product_filter& f) {
  std::vector<value> params{std::string(company_id)};
  // The filter has to add its parameters before the limit and offset are pushed, since numbers
  // follow push order. With active and type set and no search, the limit becomes $4 and the offset
  // $5.
  std::string sql = std::string(product_columns) + where_of(f, params);
  params.emplace_back(f.limit);
  // The id settles the order of products with equal names. Without it, such rows could repeat or
  // go missing between pages.
  sql += sql_part(" ORDER BY p.name_ar, p.id LIMIT ", params.size());
  params.emplace_back(f.offset);
  sql += sql_part(" OFFSET ", params.size());
  auto found = c_.query(sql, std::span<const value>(params));
  if (!found) return found.error();
  std::vector<product_record> out;
  out.reserve(found->size());
  for (const auto& r : *found) out.push_back(to_product(r));
  return out;
}

// Compares `key` with the stored key as it stands, so the caller must already have normalised it
// in the same way as code_key does on writes. A column name other than "barcode" is treated as the
// code.
result<std::vector<product_record>> catalog_repository::with_code_key(std::string_view company_id,
                                                                      std::string_view column, std::string_view key,
                                                                      std::optional<bool> active) {
  // The column is one of two fixed names, never outside input.
  std::string sql =
      std::string(product_columns) + (column == "barcode" ? "WHERE p.company_id = $1 AND p.barcode_key = $2"
                                                          : "WHERE p.company_id = $1 AND p.code_key = $2");
  std::vector<value> params{std::string(company_id), std::string(key)};
  if (active) {
    params.push_back(flag(*active));
    // The number can be fixed because exactly two parameters come before it.
    sql += " AND p.is_active = $3";
  }
  // Two rows are enough to tell no match, one match and an ambiguous key apart without fetching
  // the rest.
  sql += " ORDER BY p.created_at, p.id LIMIT 2";
  auto found = c_.query(sql, std::span<const value>(params));
  if (!found) return found.error();
  std::vector<product_record> out;
  for (const auto& r : *found) out.push_back(to_product(r));
  return out;
}

// Uses the same where_of as products, so the total agrees with the list's filter. Limit and offset
// are ignored, which makes it the count over all pages.
result<std::int64_t> catalog_repository::count_products(std::string_view company_id, const product_filter& f) {
  std::vector<value> params{std::string(company_id)};
  const std::string sql = "SELECT COUNT(*) FROM products p" + where_of(f, params);
  auto found = c_.query(sql, std::span<const value>(params));
  if (!found) return found.error();
  return found->empty() ? 0 : integer(found->front()[0]);
}

// The list and the count share one condition, so the number returned covers products beyond
// `limit` too. They are two queries, and a failure of either fails the whole call.
result<std::pair<std::vector<product_record>, std::int64_t>> catalog_repository::low_stock(std::string_view company_id,
                                                                                           std::int64_t limit) {
  // The comparison includes equality: with an alert at 5000, a stock of 5000 is listed and 5001 is
  // not. A product without stock rows counts as 0 and is listed if its alert is above zero.
  // Services, untracked and inactive products are left out.
  const std::string low =
      " WHERE p.company_id = $1 AND p.product_type = 'product' AND p.track_stock = 1 AND p.is_active = 1 AND "
      "p.stock_alert_at > 0 AND (SELECT COALESCE(SUM(s.quantity), 0) FROM stock_levels s WHERE s.company_id = "
      "p.company_id AND s.product_id = p.id) <= p.stock_alert_at";
  // Column 22, counted from one, is the stock total that to_product reads as cell 21.
  auto found = c_.query(std::string(product_columns) + low + " ORDER BY 22, p.name_ar LIMIT $2",
                        {std::string(company_id), limit});
  if (!found) return found.error();
  auto counted = c_.query("SELECT COUNT(*) FROM products p" + low, {std::string(company_id)});
  if (!counted) return counted.error();
  std::vector<product_record> out;
  for (const auto& r : *found) out.push_back(to_product(r));
  return std::make_pair(std::move(out), counted->empty() ? std::int64_t{0} : integer(counted->front()[0]));
}

// Matches the code or barcode exactly as stored, not its normalised key, so spellings that differ
// only before normalisation are not reported. `except_id` keeps a product being edited from
// clashing with itself.
result<std::optional<std::string>> catalog_repository::product_with(std::string_view company_id,
                                                                    std::string_view column, std::string_view v,
                                                                    std::string_view except_id) {
  // The column is one of two fixed names, never outside input.
  const char* sql = column == "barcode"
                        ? "SELECT id FROM products WHERE company_id = $1 AND barcode = $2 AND id <> $3 LIMIT 1"
                        : "SELECT id FROM products WHERE company_id = $1 AND code = $2 AND id <> $3 LIMIT 1";
  auto found = c_.query(sql, {std::string(company_id), std::string(v), std::string(except_id)});
  if (!found) return found.error();
  if (found->empty()) return std::optional<std::string>{};
  return std::optional<std::string>{text(found->front()[0])};
}

// Stores the default flag as given and changes no other warehouse.
result<void> catalog_repository::insert(const warehouse_record& w) {
  auto r = c_.execute(
      "INSERT INTO warehouses (id, company_id, name_ar, code, location, notes, is_active, is_default, created_at, "
      "updated_at) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10)",
      {w.id, w.company_id, w.name_ar, optional_text(w.code), optional_text(w.location), optional_text(w.notes),
       flag(w.is_active), flag(w.is_default), w.created_at, w.updated_at});
  if (!r) return r.error();
  return ok;
}

// The default flag is deliberately absent from the SET list: a changed is_default in the record
// has no effect here, and make_default is the method that moves it.
result<void> catalog_repository::update(const warehouse_record& w) {
  auto r = c_.execute(
      "UPDATE warehouses SET name_ar = $3, code = $4, location = $5, notes = $6, is_active = $7, updated_at = $8 "
      "WHERE company_id = $1 AND id = $2",
      {w.company_id, w.id, w.name_ar, optional_text(w.code), optional_text(w.location), optional_text(w.notes),
       flag(w.is_active), w.updated_at});
  if (!r) return r.error();
  return ok;
}

result<void> catalog_repository::make_default(std::string_view company_id, std::string_view id, std::int64_t now) {
  // One statement clears the old default and sets the new one, so no state between the two is left
  // behind. If A is the default and B is chosen, A becomes 0 and B becomes 1, while C is not
  // matched and keeps its updated_at. The id must belong to this company; otherwise the old
  // default is cleared and none is set.
  auto r = c_.execute(
      "UPDATE warehouses SET is_default = CASE WHEN id = $2 THEN 1 ELSE 0 END, updated_at = $3 WHERE company_id = $1 "
      "AND (is_default = 1 OR id = $2)",
      {std::string(company_id), std::string(id), now});
  if (!r) return r.error();
  return ok;
}

result<std::optional<warehouse_record>> catalog_repository::find_warehouse(std::string_view company_id,
                                                                           std::string_view id) {
  auto found = c_.query(std::string(warehouse_columns) + "WHERE company_id = $1 AND id = $2",
                        {std::string(company_id), std::string(id)});
  if (!found) return found.error();
  if (found->empty()) return std::optional<warehouse_record>{};
  return std::optional<warehouse_record>{to_warehouse(found->front())};
}

result<std::vector<warehouse_record>> catalog_repository::warehouses(std::string_view company_id) {
  // The flag is stored as 0 or 1, so descending order puts the default first.
  auto found = c_.query(std::string(warehouse_columns) + "WHERE company_id = $1 ORDER BY is_default DESC, name_ar, id",
                        {std::string(company_id)});
  if (!found) return found.error();
  std::vector<warehouse_record> out;
  for (const auto& r : *found) out.push_back(to_warehouse(r));
  return out;
}

// A warehouse with no code never matches, since a null is not equal to anything in SQL, so several
// of them can exist without being reported as duplicates.
result<std::optional<std::string>> catalog_repository::warehouse_with_code(std::string_view company_id,
                                                                           std::string_view code,
                                                                           std::string_view except_id) {
  auto found = c_.query("SELECT id FROM warehouses WHERE company_id = $1 AND code = $2 AND id <> $3 LIMIT 1",
                        {std::string(company_id), std::string(code), std::string(except_id)});
  if (!found) return found.error();
  if (found->empty()) return std::optional<std::string>{};
  return std::optional<std::string>{text(found->front()[0])};
}

}  // namespace qalamor::server::db
