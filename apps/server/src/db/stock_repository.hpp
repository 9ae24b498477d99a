#pragma once
// Stock levels per product and warehouse, the movements that change them, and inventory
// adjustments. Quantities are thousandths of a unit.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/database.hpp"

namespace qalamor::server::db {

struct stock_movement_record {
  std::string id;
  std::string company_id;
  std::int64_t seq = 0;
  std::string product_id;
  std::string warehouse_id;
  std::string movement_type;
  std::int64_t quantity = 0;  // signed
  std::int64_t quantity_after = 0;
  std::optional<std::string> reference_type, reference_id, notes;
  std::string movement_date;
  std::int64_t created_at = 0;
  // Filled on reads.
  std::string product_name;
  std::string warehouse_name;
};

struct movement_filter {
  std::optional<std::string> movement_type, warehouse_id, product_id, from, to;
  std::int64_t offset = 0;
  std::int64_t limit = 20;
};

struct stock_level_row {
  std::string product_id, product_name, product_name_ar;
  std::optional<std::string> product_code, barcode, category;
  bool product_active = true;
  std::string unit;
  std::string warehouse_id, warehouse_name;
  bool warehouse_active = true;
  std::int64_t quantity = 0, min_qty = 0, product_alert_at = 0, product_qty = 0;
  std::int64_t cost = 0;
};

struct adjustment_record {
  std::string id;
  std::string company_id;
  std::string warehouse_id;
  std::string product_id;
  std::string direction;  // in, out, count
  std::int64_t quantity = 0;
  std::int64_t delta = 0;
  std::optional<std::int64_t> unit_cost;
  std::optional<std::string> notes;
  std::string adjustment_date;
  std::optional<std::string> movement_id, entry_id;
  std::int64_t created_at = 0;
  std::optional<std::string> created_by;
};

class stock_repository {
 public:
  explicit stock_repository(connection& c) : c_(c) {}

  // Nothing when the product never had stock in that warehouse.
  result<std::optional<std::int64_t>> level(std::string_view company_id, std::string_view product_id,
                                            std::string_view warehouse_id);
  result<void> set_level(std::string_view company_id, std::string_view product_id, std::string_view warehouse_id,
                         std::int64_t quantity);
  // The minimum of a product in a warehouse (a stock row with quantity 0 when it had none).
  result<void> set_min_qty(std::string_view company_id, std::string_view product_id, std::string_view warehouse_id,
                           std::int64_t min_qty);
  result<std::int64_t> product_quantity(std::string_view company_id, std::string_view product_id);
  result<std::int64_t> next_movement_seq(std::string_view company_id);
  result<void> insert_movement(const stock_movement_record& m);
  result<std::vector<stock_movement_record>> movements(std::string_view company_id, const movement_filter& f);
  result<std::int64_t> count_movements(std::string_view company_id, const movement_filter& f);
  // The movements made for one document, oldest first.
  result<std::vector<stock_movement_record>> for_reference(std::string_view company_id, std::string_view reference_type,
                                                           std::string_view reference_id);
  // Sum of the signed movement quantities of a product in a warehouse.
  result<std::int64_t> movement_total(std::string_view company_id, std::string_view product_id,
                                      std::string_view warehouse_id);
  // Levels of tracked products (one warehouse, or all).
  result<std::vector<stock_level_row>> levels(std::string_view company_id, std::optional<std::string> warehouse_id);
  // Levels of the given tracked products in the warehouses where they have stock rows.
  result<std::vector<stock_level_row>> levels_for(std::string_view company_id,
                                                  const std::vector<std::string>& product_ids);
  // Quantity per warehouse of one product, with every warehouse of the company.
  result<std::vector<stock_level_row>> product_levels(std::string_view company_id, std::string_view product_id);
  result<bool> warehouse_has_stock(std::string_view company_id, std::string_view warehouse_id);

  result<void> insert_adjustment(const adjustment_record& a);

 private:
  connection& c_;
};

}  // namespace qalamor::server::db
