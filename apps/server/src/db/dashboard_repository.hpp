#pragma once
// The dashboard's reads of the sales documents: each query runs on an index of its own
// (the dashboard migration), so one load costs the rows of the period or of the open invoices.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/database.hpp"
#include "db/invoices_repository.hpp"
#include "domain/dashboard.hpp"

namespace qalamor::server::db {

using domain::dashboard_best_seller;
using domain::dashboard_open_customer;
using domain::dashboard_receipts_day;
using domain::dashboard_rejected;
using domain::dashboard_sales_day;
using domain::dashboard_state_count;

class dashboard_repository {
 public:
  explicit dashboard_repository(connection& c) : c_(c) {}

  // Days of [from, to] that hold a posted invoice or credit note.
  result<std::vector<dashboard_sales_day>> sales_by_day(std::string_view company_id, std::string_view from,
                                                        std::string_view to);
  result<std::vector<dashboard_receipts_day>> receipts_by_day(std::string_view company_id, std::string_view from,
                                                              std::string_view to);
  // The products that brought the most in [from, to], at most `limit`.
  result<std::vector<dashboard_best_seller>> best_sellers(std::string_view company_id, std::string_view from,
                                                          std::string_view to, std::int64_t limit);
  // Per customer with open invoices; `today` is yyyy-mm-dd in Amman.
  result<std::vector<dashboard_open_customer>> open_by_customer(std::string_view company_id, std::string_view today);
  result<std::vector<dashboard_state_count>> state_counts(std::string_view company_id);
  // The document JoFotara turned down last, unless cancelled since.
  result<std::optional<dashboard_rejected>> last_rejected(std::string_view company_id);
  // The latest invoices and credit notes, newest first (no lines).
  result<std::vector<invoice_record>> recent(std::string_view company_id, std::int64_t limit);
  // What the company owes its suppliers: the sum of the suppliers' credit balances.
  result<std::int64_t> payables(std::string_view company_id);

 private:
  connection& c_;
};

}  // namespace qalamor::server::db
