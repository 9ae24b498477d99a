#pragma once
// The dashboard screen: its periods (range), its blocks and the shape of each. Figures come
// from the company's documents; an area whose documents this service does not keep yet
// answers zero or empty in the same shape.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/json.hpp"
#include "domain/company.hpp"
#include "domain/field_error.hpp"
#include "domain/permissions.hpp"
#include "lib/result.hpp"

namespace qalamor::server::domain {

inline constexpr std::string_view default_dashboard_range = "14days";

// A sales period in Amman days: [from, to] inclusive, and the instants [from_ms, until_ms).
struct dashboard_period {
  std::string range;
  std::chrono::year_month_day from;
  std::chrono::year_month_day to;
  std::int64_t from_ms = 0;
  std::int64_t until_ms = 0;
};

// "7days", "14days", "month" (the last 30 days) or "year" (since 1 January); absent or empty
// gives the default. Any other value is a field error on "range".
result<dashboard_period, field_errors> dashboard_period_of(std::string_view range, std::int64_t now);

// The block names, in answer order.
const std::vector<std::string_view>& dashboard_block_names();
// A comma list of block names; absent or empty asks for all. Unknown names are a field
// error on "blocks".
result<std::vector<std::string>, field_errors> dashboard_blocks_of(std::string_view list);
// The permission a block needs.
std::string_view dashboard_block_permission(std::string_view block);

// What the books give the dashboard now (fils and thousandths); the blocks whose
// documents are not kept yet stay zero in their shape.
struct dashboard_books {
  std::int64_t cash_total = 0;
  json cash_accounts = json::array();  // {id, name, code, kind, balance}
  std::int64_t receivables_total = 0;  // what customers owe
  std::int64_t debtors = 0;            // customers who owe something
  json top_debtors = json::array();    // {customer_id, name, balance, overdue}
  json low_stock_items = json::array();  // {id, name, stock_qty, min_qty}
  std::int64_t low_stock_count = 0;
};

// The whole answer: range, period, data (the figures of the period) and the asked-for
// blocks the member may see; blocks the member may not see are left out, as the screen
// shows a card only when its data is there.
json dashboard_json(const dashboard_period& period, const std::vector<std::string>& blocks,
                    const company_record& company, const member_rights& rights,
                    const dashboard_books& books = {});

}  // namespace qalamor::server::domain
