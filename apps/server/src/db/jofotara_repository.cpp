/*
 * Keeps each company's JoFotara settings as one row and its submissions as separate rows, with
 * plain SQL over the connection it is given. Reads tell a missing row (an empty optional) from a
 * failed query (an error), so callers have both cases to handle. The linked flag lives in the
 * companies table, apart from the settings, and saving one does not touch the other.
 */
#include "db/jofotara_repository.hpp"

namespace qalamor::server::db {

// The record is filled by position, so the SELECT's column order has to follow the member order of
// jofotara_link_record. The secret is passed on as stored, still sealed.
result<std::optional<jofotara_link_record>> jofotara_repository::link(std::string_view company_id) {
  auto found = c_.query(
      "SELECT company_id, environment, client_id, income_source_sequence, sealed_secret, updated_at FROM "
      "jofotara_links WHERE company_id = $1",
      {std::string(company_id)});
  if (!found) return found.error();
  if (found->empty()) return std::optional<jofotara_link_record>{};
  const auto& r = found->front();
  return std::optional<jofotara_link_record>{
      jofotara_link_record{text(r[0]), text(r[1]), opt_text(r[2]), opt_text(r[3]), opt_text(r[4]), integer(r[5])}};
}

// An upsert keyed on the company: the second save for a company replaces the first. Every column
// is overwritten, so an unset optional clears what was stored; to change one setting, start from
// the record that link returns.
result<void> jofotara_repository::save_link(const jofotara_link_record& l) {
  auto w = c_.execute(
      "INSERT INTO jofotara_links (company_id, environment, client_id, income_source_sequence, sealed_secret, "
      "updated_at) VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (company_id) DO UPDATE SET environment = "
      "excluded.environment, client_id = excluded.client_id, income_source_sequence = excluded.income_source_sequence, "
      "sealed_secret = excluded.sealed_secret, updated_at = excluded.updated_at",
      {l.company_id, l.environment, optional_text(l.client_id), optional_text(l.income_source_sequence),
       optional_text(l.sealed_secret), l.updated_at});
  if (!w) return w.error();
  return ok;
}

result<void> jofotara_repository::set_linked(std::string_view company_id, bool linked, std::int64_t now) {
  auto w = c_.execute("UPDATE companies SET jofotara_linked = $2, updated_at = $3 WHERE id = $1",
                      {std::string(company_id), flag(linked), now});
  if (!w) return w.error();
  return ok;
}

// Looks a submission up by the request id within the company, which lets a caller find the
// recorded outcome of a request it has seen before. The same positional filling as in link applies
// to the nine columns.
result<std::optional<submission_record>> jofotara_repository::submission(std::string_view company_id,
                                                                         std::string_view request_id) {
  auto found = c_.query(
      "SELECT id, company_id, invoice_id, request_id, outcome, detail, retry_reason, user_id, created_at FROM "
      "jofotara_submissions WHERE company_id = $1 AND request_id = $2",
      {std::string(company_id), std::string(request_id)});
  if (!found) return found.error();
  if (found->empty()) return std::optional<submission_record>{};
  const auto& r = found->front();
  return std::optional<submission_record>{submission_record{text(r[0]), text(r[1]), text(r[2]), text(r[3]), text(r[4]),
                                                            opt_text(r[5]), opt_text(r[6]), opt_text(r[7]),
                                                            integer(r[8])}};
}

// A plain INSERT with no conflict clause, so an earlier submission is never overwritten here.
result<void> jofotara_repository::insert_submission(const submission_record& s) {
  auto w = c_.execute(
      "INSERT INTO jofotara_submissions (id, company_id, invoice_id, request_id, outcome, detail, retry_reason, "
      "user_id, created_at) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9)",
      {s.id, s.company_id, s.invoice_id, s.request_id, s.outcome, optional_text(s.detail),
       optional_text(s.retry_reason), optional_text(s.user_id), s.created_at});
  if (!w) return w.error();
  return ok;
}

}  // namespace qalamor::server::db
