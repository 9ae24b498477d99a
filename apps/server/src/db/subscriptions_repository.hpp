/*
 * Declares the records for service periods and subscriptions and the repository that loads and
 * saves them over a borrowed connection. Failures come back in the result, apart from a lookup
 * that finds nothing, which is a success with an empty optional.
 */
#pragma once
// Service periods of products and customers' subscriptions.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/database.hpp"

namespace qalamor::server::db {

// Filled by position when read, so a member added or moved here needs the same change in the query
// of periods_of.
struct service_period_record {
  std::string id, company_id, product_id;
  std::int64_t position = 0;
  std::string name;
  std::int64_t duration_months = 1;
  std::int64_t price = 0;  // fils
  bool is_active = true;
};

// Also built by position, in for_invoice_product. The name, price and duration are kept in the
// subscription's own row, separately from those of the period.
struct subscription_record {
  std::string id, company_id, customer_id, product_id;
  std::optional<std::string> invoice_id, period_id;
  std::string name;
  std::string billing_cycle = "monthly";  // monthly, quarterly, yearly
  std::int64_t duration_months = 1;
  std::string start_date;
  std::optional<std::string> end_date;
  std::int64_t price = 0;
  std::optional<std::string> notes;
  std::string status = "active";
  std::int64_t created_at = 0, updated_at = 0;
};

class subscriptions_repository {
 public:
  explicit subscriptions_repository(connection& c) : c_(c) {}

  result<std::vector<service_period_record>> periods_of(std::string_view company_id, std::string_view product_id);
  // The product's periods become exactly `periods`.
  result<void> replace_periods(std::string_view company_id, std::string_view product_id,
                               const std::vector<service_period_record>& periods);
  result<void> insert(const subscription_record& s);
  result<std::optional<subscription_record>> for_invoice_product(std::string_view company_id,
                                                                 std::string_view invoice_id,
                                                                 std::string_view product_id);

 private:
  // Held by reference, so the connection must outlive the repository.
  connection& c_;
};

}  // namespace qalamor::server::db
