#pragma once
// Stock: every change of a quantity is a movement with its signed quantity and the quantity
// of that product in that warehouse after it. Movements never post to the ledger (the books
// keep periodic inventory). A movement that would leave a warehouse below zero is refused
// unless the company allows negative stock.
#include <cstdint>
#include <optional>
#include <string>

#include "books/context.hpp"
#include "common/json.hpp"
#include "db/catalog_repository.hpp"
#include "db/stock_repository.hpp"

namespace qalamor::server::books {

// Movement types and whether they add, take or adjust.
bool is_movement_type(std::string_view type);
const char* movement_label_ar(std::string_view type);

struct stock_change {
  std::string product_id;
  std::string warehouse_id;
  std::string movement_type;  // sale, purchase, adjustment, count, transfer_in, ...
  std::int64_t quantity = 0;  // signed thousandths of a unit
  std::optional<std::string> reference_type, reference_id, notes;
  std::string date;  // yyyy-mm-dd
};

struct stock_moved {
  std::string movement_id;
  std::int64_t quantity_after = 0;
};

// Applies the change; nothing (no movement) for services and products that do not track
// stock. The product and the warehouse must be the company's, the warehouse active.
outcome<std::optional<stock_moved>> move_stock(context& ctx, const stock_change& change);

// Undoes the stock movements of a document (its cancel): one opposite movement of
// `movement_type` per movement it made, referring to the same document. Returning goods
// may take a warehouse below zero only where negative stock is allowed.
outcome<std::vector<stock_moved>> undo_stock(context& ctx, std::string_view reference_type,
                                             std::string_view reference_id, std::string_view movement_type,
                                             std::string_view date);

// The weighted-average cost hook of goods received at a known cost (opening stock now,
// approved purchases later): cost = (on hand × cost + quantity × unit cost) / (on hand +
// quantity), with a negative quantity on hand counted as none. Call before the movement.
outcome<std::int64_t> receive_at_cost(context& ctx, const db::product_record& product, std::int64_t quantity,
                                      std::int64_t unit_cost);

// An inventory adjustment (POST inventory/adjustments): "in" and "out" add or take the
// quantity, "count" sets the counted quantity and moves the difference. Opening stock is an
// "in" with its unit cost: the cost hook averages it into the product's cost and its value is
// posted to inventory (1140) against opening balances (3200).
struct adjustment_input {
  std::optional<std::string> id;
  std::string warehouse_id, product_id;
  std::string direction = "out";  // in, out, count
  std::int64_t quantity = 0;      // thousandths; the counted quantity for a count
  std::optional<std::string> notes;
  bool opening = false;
  std::int64_t unit_cost = 0;       // fils, opening stock only
  std::optional<std::string> date;  // yyyy-mm-dd, not after today; today when absent
};

struct adjustment_done {
  db::adjustment_record record;
  std::int64_t quantity_after = 0;
  std::optional<stock_moved> movement;
  std::optional<std::string> entry_id;
  std::int64_t entry_number = 0;
  std::int64_t value = 0;  // of opening stock
  std::int64_t cost = 0;   // the product's cost afterwards
};

outcome<adjustment_done> adjust_stock(context& ctx, const adjustment_input& in);

// POST inventory/transfers: goods from one active warehouse to another, a transfer_out and a
// transfer_in movement per line and no journal entry (the value does not change).
struct transfer_line {
  std::string product_id;
  std::int64_t quantity = 0;
};
struct stock_transfer_input {
  std::optional<std::string> id;
  std::string from_warehouse_id, to_warehouse_id;
  std::vector<transfer_line> lines;
  std::optional<std::string> notes;
};
outcome<std::string> transfer_stock(context& ctx, const stock_transfer_input& in);

// GET reports/inventory-valuation: value per product and warehouse = quantity × cost,
// rounded to the fils; totals are sums of those values.
outcome<json> inventory_valuation_json(context& ctx, const std::optional<std::string>& warehouse_id);

}  // namespace qalamor::server::books
