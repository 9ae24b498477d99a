/*
 * Stores customer receipts and reads them back with the customer's name and the invoice's
 * reference joined in. Both reads share one SELECT list and one row converter, whose orders must
 * match. A receipt is inserted once and later changed only by cancelling, which marks the row and
 * keeps it.
 */
#include "db/receipts_repository.hpp"

namespace qalamor::server::db {
namespace {

// A receipt without an invoice must still be returned, hence the left join to invoices. The
// customer join is an inner one, so a receipt is returned only if its customer row exists. Name
// and invoice reference are read at query time and so follow later changes to those rows.
constexpr const char* columns =
    "SELECT r.id, r.company_id, r.voucher_reference, r.customer_id, r.invoice_id, r.amount, r.payment_method, "
    "r.payment_date, r.cash_account_id, r.reference_number, r.notes, r.status, r.entry_id, r.cancelled_at, "
    "r.cancel_reason, r.created_at, r.created_by, c.name, i.invoice_reference FROM receipts r "
    "JOIN customers c ON c.id = r.customer_id LEFT JOIN invoices i ON i.id = r.invoice_id ";

// Indexes follow the SELECT list above: 0 to 16 are the receipt's own columns, 17 and 18 come from
// the joined tables.
receipt_record to_receipt(const row& r) {
  receipt_record x;
  x.id = text(r[0]);
  x.company_id = text(r[1]);
  x.reference = text(r[2]);
  x.customer_id = text(r[3]);
  x.invoice_id = opt_text(r[4]);
  x.amount = integer(r[5]);
  x.payment_method = text(r[6]);
  x.payment_date = text(r[7]);
  x.cash_account_id = text(r[8]);
  x.reference_number = opt_text(r[9]);
  x.notes = opt_text(r[10]);
  x.status = text(r[11]);
  x.entry_id = opt_text(r[12]);
  x.cancelled_at = opt_integer(r[13]);
  x.cancel_reason = opt_text(r[14]);
  x.created_at = integer(r[15]);
  x.created_by = opt_text(r[16]);
  x.customer_name = text(r[17]);
  x.invoice_reference = opt_text(r[18]);
  return x;
}

}  // namespace

// The cancellation columns are left out because mark_cancelled sets them, and the joined name and
// invoice reference are not stored with the receipt.
result<void> receipts_repository::insert(const receipt_record& r) {
  auto w = c_.execute(
      "INSERT INTO receipts (id, company_id, voucher_reference, customer_id, invoice_id, amount, payment_method, "
      "payment_date, cash_account_id, reference_number, notes, status, entry_id, created_at, created_by) VALUES ($1, "
      "$2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15)",
      {r.id, r.company_id, r.reference, r.customer_id, optional_text(r.invoice_id), r.amount, r.payment_method,
       r.payment_date, r.cash_account_id, optional_text(r.reference_number), optional_text(r.notes), r.status,
       optional_text(r.entry_id), r.created_at, optional_text(r.created_by)});
  if (!w) return w.error();
  return ok;
}

result<std::optional<receipt_record>> receipts_repository::find(std::string_view company_id, std::string_view id) {
  auto found = c_.query(std::string(columns) + "WHERE r.company_id = $1 AND r.id = $2",
                        {std::string(company_id), std::string(id)});
  if (!found) return found.error();
  if (found->empty()) return std::optional<receipt_record>{};
  return std::optional<receipt_record>{to_receipt(found->front())};
}

// Cancelled receipts are included, so a caller that adds up payments must look at the status: with
// 5000 active and 3000 cancelled, the sum that counts is 5000. Receipts of the same payment date
// come in the order they were created.
result<std::vector<receipt_record>> receipts_repository::for_invoice(std::string_view company_id,
                                                                     std::string_view invoice_id) {
  auto found = c_.query(
      std::string(columns) + "WHERE r.company_id = $1 AND r.invoice_id = $2 ORDER BY r.payment_date, r.created_at",
      {std::string(company_id), std::string(invoice_id)});
  if (!found) return found.error();
  std::vector<receipt_record> out;
  for (const auto& r : *found) out.push_back(to_receipt(r));
  return out;
}

// Changes status, time and reason together and leaves amount, invoice and entry_id as they were;
// undoing their effects elsewhere is up to the caller. A repeated call replaces the time and
// reason.
result<void> receipts_repository::mark_cancelled(std::string_view company_id, std::string_view id,
                                                 std::string_view reason, std::int64_t now) {
  auto w = c_.execute(
      "UPDATE receipts SET status = 'cancelled', cancelled_at = $3, cancel_reason = $4 WHERE company_id = $1 AND id = "
      "$2",
      {std::string(company_id), std::string(id), now, std::string(reason)});
  if (!w) return w.error();
  return ok;
}

}  // namespace qalamor::server::db
