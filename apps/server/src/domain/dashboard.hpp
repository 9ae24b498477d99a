#pragma once
// The dashboard screen: its periods (range), its blocks and the shape of each. Figures come
// from the books and the sales documents; a figure of an area this service does not keep yet
// (point of sale, purchase bills, cheques) is left out of the answer, never answered as zero.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/json.hpp"
#include "domain/company.hpp"
#include "domain/field_error.hpp"
#include "domain/permissions.hpp"
#include "shared/result.hpp"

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

// One Amman day of posted invoices: sales after credit notes, the invoices, and what was
// settled at issue (cash and bank documents, refunds taken off).
struct dashboard_sales_day {
  std::string day;
  std::int64_t sales = 0, invoices = 0, settled = 0, settled_count = 0;
};

struct dashboard_receipts_day {
  std::string day;
  std::int64_t amount = 0, count = 0;
};

struct dashboard_best_seller {
  std::string product_id, name;
  std::int64_t quantity = 0, total = 0;  // thousandths; fils with tax, credit notes taken off
};

// What is left to pay on one customer's open invoices, by days late on the day asked.
struct dashboard_open_customer {
  std::optional<std::string> customer_id;
  std::int64_t current = 0, days30 = 0, days60 = 0, days90 = 0, over90 = 0;
  std::int64_t open = 0, overdue = 0, issued = 0;  // counts: open, late, shown as issued
};

// Invoices by stored stage, type and e-invoicing state.
struct dashboard_state_count {
  std::string status, type, jofotara_status;
  std::int64_t count = 0, credited_in_full = 0;
};

struct dashboard_rejected {
  std::string id;
  std::optional<std::string> reference, reason;
};

// What the books and the sales documents give the dashboard (fils and thousandths). The
// route reads only what the asked-for blocks and the member's rights need.
struct dashboard_books {
  std::int64_t cash_total = 0;
  json cash_accounts = json::array();    // {id, name, code, kind, balance}
  std::int64_t receivables_total = 0;    // what customers owe
  std::int64_t debtors = 0;              // customers who owe something
  json top_debtors = json::array();      // {customer_id, name, balance}; overdue added from `open`
  json low_stock_items = json::array();  // {id, name, stock_qty, min_qty}
  std::int64_t low_stock_count = 0;

  std::vector<dashboard_open_customer> open;
  std::vector<dashboard_state_count> states;
  std::int64_t rejected_count = 0;
  std::optional<dashboard_rejected> last_rejected;

  std::vector<dashboard_sales_day> sales_days;
  std::vector<dashboard_receipts_day> receipt_days;
  std::vector<dashboard_best_seller> best_sellers;
  json recent_documents = json::array();
  std::optional<std::int64_t> payables;  // suppliers' credit balances, when read
};

// The shown stages the invoice list filters by, counted as it counts them.
struct dashboard_invoice_counts {
  std::int64_t draft = 0, issued = 0, paid = 0, overdue = 0;
};
dashboard_invoice_counts dashboard_counts_of(const std::vector<dashboard_state_count>& states,
                                             const std::vector<dashboard_open_customer>& open);

// Every day of the period with its sales and collections (receipts and what was settled at
// issue), days without documents at zero.
json dashboard_series(const dashboard_period& period, const std::vector<dashboard_sales_day>& sales,
                      const std::vector<dashboard_receipts_day>& receipts);

// The whole answer: range, period, data (the figures of the period) and the asked-for
// blocks the member may see; blocks the member may not see are left out, as the screen
// shows a card only when its data is there.
json dashboard_json(const dashboard_period& period, const std::vector<std::string>& blocks,
                    const company_record& company, const member_rights& rights, const dashboard_books& books = {});

// Whether the answer for these rights holds the sales figures (and so needs them read).
bool dashboard_has_sales(const member_rights& rights);

}  // namespace qalamor::server::domain
