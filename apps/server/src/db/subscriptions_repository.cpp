/*
 * Stores the service periods offered for a product and the subscriptions customers hold. Periods
 * are read as an ordered list and replaced as a whole, whereas a subscription is inserted once and
 * looked up by its invoice and product. Rows are turned into records by position, so each select
 * list has to keep the member order of its struct.
 */
#include "db/subscriptions_repository.hpp"

namespace qalamor::server::db {

// The stored position decides the order; a product without periods gives an empty list.
result<std::vector<service_period_record>> subscriptions_repository::periods_of(std::string_view company_id,
                                                                                std::string_view product_id) {
  auto found = c_.query(
      "SELECT id, company_id, product_id, position, name, duration_months, price, is_active FROM service_periods "
      "WHERE company_id = $1 AND product_id = $2 ORDER BY position",
      {std::string(company_id), std::string(product_id)});
  if (!found) return found.error();
  std::vector<service_period_record> out;
  // Aggregate initialization follows the declaration order of service_period_record, so swapping
  // two integer columns such as duration_months and price would still compile but mix up the
  // values.
  for (const auto& r : *found)
    out.push_back({text(r[0]), text(r[1]), text(r[2]), integer(r[3]), text(r[4]), integer(r[5]), integer(r[6]),
                   integer(r[7]) != 0});
  return out;
}

// Deletes the old rows before inserting, so a period may keep its id without meeting its own
// earlier row. An empty list simply leaves the product without periods. No transaction is opened
// here: if an insert fails, the delete has already run, and undoing it is up to the caller.
result<void> subscriptions_repository::replace_periods(std::string_view company_id, std::string_view product_id,
                                                       const std::vector<service_period_record>& periods) {
  if (auto d = c_.execute("DELETE FROM service_periods WHERE company_id = $1 AND product_id = $2",
                          {std::string(company_id), std::string(product_id)});
      !d)
    return d.error();
  for (const auto& p : periods) {
    auto w = c_.execute(
        "INSERT INTO service_periods (id, company_id, product_id, position, name, duration_months, price, is_active) "
        "VALUES ($1, $2, $3, $4, $5, $6, $7, $8)",
        {p.id, std::string(company_id), std::string(product_id), p.position, p.name, p.duration_months, p.price,
         flag(p.is_active)});
    if (!w) return w.error();
  }
  return ok;
}

// Writes all fields as given; the end date is not derived from the start date and duration, and
// the timestamps are the caller's.
result<void> subscriptions_repository::insert(const subscription_record& s) {
  auto w = c_.execute(
      "INSERT INTO customer_subscriptions (id, company_id, customer_id, product_id, invoice_id, period_id, name, "
      "billing_cycle, duration_months, start_date, end_date, price, notes, status, created_at, updated_at) VALUES ($1, "
      "$2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15, $16)",
      {s.id, s.company_id, s.customer_id, s.product_id, optional_text(s.invoice_id), optional_text(s.period_id), s.name,
       s.billing_cycle, s.duration_months, s.start_date, optional_text(s.end_date), s.price, optional_text(s.notes),
       s.status, s.created_at, s.updated_at});
  if (!w) return w.error();
  return ok;
}

// Finds the subscription an invoice created for a product. No match is an empty optional rather
// than an error, and only the first row is used.
result<std::optional<subscription_record>> subscriptions_repository::for_invoice_product(std::string_view company_id,
                                                                                         std::string_view invoice_id,
                                                                                         std::string_view product_id) {
  auto found = c_.query(
      "SELECT id, company_id, customer_id, product_id, invoice_id, period_id, name, billing_cycle, duration_months, "
      "start_date, end_date, price, notes, status, created_at, updated_at FROM customer_subscriptions WHERE "
      "company_id = $1 AND invoice_id = $2 AND product_id = $3",
      {std::string(company_id), std::string(invoice_id), std::string(product_id)});
  if (!found) return found.error();
  if (found->empty()) return std::optional<subscription_record>{};
  const auto& r = found->front();
  return std::optional<subscription_record>{
      subscription_record{text(r[0]), text(r[1]), text(r[2]), text(r[3]), opt_text(r[4]), opt_text(r[5]), text(r[6]),
                          text(r[7]), integer(r[8]), text(r[9]), opt_text(r[10]), integer(r[11]), opt_text(r[12]),
                          text(r[13]), integer(r[14]), integer(r[15])}};
}

}  // namespace qalamor::server::db
