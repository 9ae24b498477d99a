#pragma once
// Products and warehouses.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/database.hpp"

namespace qalamor::server::db {

struct product_record {
  std::string id;
  std::string company_id;
  std::string type = "product";  // product, service
  std::string name_ar;
  std::string name;
  std::optional<std::string> code, barcode, category;
  std::string unit = "قطعة";
  std::optional<std::string> description;
  std::int64_t price = 0;                   // fils, before tax
  std::optional<std::int64_t> price_gross;  // fils, as typed when prices include tax
  bool price_includes_tax = false;
  std::int64_t tax_rate = 0;                // percent
  std::optional<std::string> tax_category;  // zero_rated, or none (exempt at 0%)
  std::int64_t cost = 0;                    // fils per unit, weighted average
  bool track_stock = true;
  std::int64_t stock_alert_at = 0;  // thousandths of a unit
  bool is_active = true;
  std::int64_t created_at = 0;
  std::int64_t updated_at = 0;
  std::int64_t stock_qty = 0;  // filled on reads: over all warehouses
};

struct product_filter {
  std::optional<std::string> q;  // every word inside the normalised search text
  std::optional<bool> active;
  std::optional<std::string> type;
  std::int64_t offset = 0;
  std::int64_t limit = 20;
};

struct warehouse_record {
  std::string id;
  std::string company_id;
  std::string name_ar;
  std::optional<std::string> code, location, notes;
  bool is_active = true;
  bool is_default = false;
  std::int64_t created_at = 0;
  std::int64_t updated_at = 0;
};

class catalog_repository {
 public:
  explicit catalog_repository(connection& c) : c_(c) {}

  result<void> insert(const product_record& p);
  // Every field but the cost, which changes only through set_cost.
  result<void> update(const product_record& p);
  result<void> set_cost(std::string_view company_id, std::string_view product_id, std::int64_t cost, std::int64_t now);
  result<std::optional<product_record>> find_product(std::string_view company_id, std::string_view id);
  result<std::vector<product_record>> products(std::string_view company_id, const product_filter& f);
  result<std::int64_t> count_products(std::string_view company_id, const product_filter& f);
  // At most two products whose code-normalised "barcode" or "code" (the column) is `key`: a
  // caller tells one from several.
  result<std::vector<product_record>> with_code_key(std::string_view company_id, std::string_view column,
                                                    std::string_view key, std::optional<bool> active);
  // Active tracked goods at or below their alert quantity (stock_alert_at above zero), the
  // emptiest first; at most `limit`, and how many there are.
  result<std::pair<std::vector<product_record>, std::int64_t>> low_stock(std::string_view company_id,
                                                                         std::int64_t limit);
  // The product (other than `except_id`) that already holds this code or barcode.
  result<std::optional<std::string>> product_with(std::string_view company_id, std::string_view column,
                                                  std::string_view value, std::string_view except_id);

  result<void> insert(const warehouse_record& w);
  result<void> update(const warehouse_record& w);
  result<void> make_default(std::string_view company_id, std::string_view id, std::int64_t now);
  result<std::optional<warehouse_record>> find_warehouse(std::string_view company_id, std::string_view id);
  // Default first, then by name.
  result<std::vector<warehouse_record>> warehouses(std::string_view company_id);
  result<std::optional<std::string>> warehouse_with_code(std::string_view company_id, std::string_view code,
                                                         std::string_view except_id);

 private:
  connection& c_;
};

}  // namespace qalamor::server::db
