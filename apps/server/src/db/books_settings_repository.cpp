/*
 * Loads and stores the single settings row a company has in books_settings. Reading maps the row
 * by column position, and saving writes the whole set at once, so a caller changing one setting
 * should start from what get returned.
 */
#include "db/books_settings_repository.hpp"

namespace qalamor::server::db {

result<books_settings> books_settings_repository::get(std::string_view company_id) {
  auto found = c_.query(
      "SELECT allow_negative_stock, block_negative_balance, input_vat_recoverable, vat_period_group, "
      "fiscal_year_start_month, closed_through FROM books_settings WHERE company_id = $1",
      {std::string(company_id)});
  if (!found) return found.error();
  books_settings s;
  // A company without a row gets the struct's own initial values, for example fiscal year month 1,
  // and nothing is written to the table.
  if (found->empty()) return s;
  const row& r = found->front();
  s.allow_negative_stock = integer(r[0]) != 0;
  s.block_negative_balance = integer(r[1]) != 0;
  s.input_vat_recoverable = integer(r[2]) != 0;
  s.vat_period_group = text(r[3]);
  s.fiscal_year_start_month = integer(r[4]);
  s.closed_through = opt_text(r[5]);
  return s;
}

result<void> books_settings_repository::save(std::string_view company_id, const books_settings& s, std::int64_t now) {
  // The conflict on company_id turns a second save into an update of the same row. The numbered
  // parameters are reused in both branches, so a new column must be added to each.
  auto r = c_.execute(
      "INSERT INTO books_settings (company_id, allow_negative_stock, block_negative_balance, input_vat_recoverable, "
      "vat_period_group, fiscal_year_start_month, closed_through, updated_at) VALUES ($1, $2, $3, $4, $5, $6, $7, $8) "
      "ON CONFLICT (company_id) DO UPDATE SET allow_negative_stock = $2, block_negative_balance = $3, "
      "input_vat_recoverable = $4, vat_period_group = $5, fiscal_year_start_month = $6, closed_through = $7, "
      "updated_at = $8",
      {std::string(company_id), flag(s.allow_negative_stock), flag(s.block_negative_balance),
       flag(s.input_vat_recoverable), s.vat_period_group, s.fiscal_year_start_month, optional_text(s.closed_through),
       now});
  if (!r) return r.error();
  return ok;
}

}  // namespace qalamor::server::db
