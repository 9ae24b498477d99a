/*
 * Carries a receipt between callers and the receipts table. The caller fills the stored fields and
 * inserts the record; reads return it completed with values from the customer and invoice. There
 * is no general update, as cancelling is the one later change offered.
 */
#pragma once
// Customer receipts (money received, each settling one invoice or held as an advance).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/database.hpp"

namespace qalamor::server::db {

struct receipt_record {
  std::string id;
  std::string company_id;
  // Kept in the voucher_reference column; reference_number below is a separate, optional value.
  std::string reference;
  std::string customer_id;
  std::optional<std::string> invoice_id;
  std::int64_t amount = 0;
  std::string payment_method = "cash";  // cash, bank_transfer, cliq, card
  std::string payment_date;
  std::string cash_account_id;  // treasury account
  std::optional<std::string> reference_number, notes;
  std::string status = "active";  // active, cancelled
  std::optional<std::string> entry_id;
  // Set together with the reason by mark_cancelled; insert ignores both.
  std::optional<std::int64_t> cancelled_at;
  std::optional<std::string> cancel_reason;
  std::int64_t created_at = 0;
  std::optional<std::string> created_by;
  // Filled on reads.
  std::string customer_name;
  // None when the receipt names no invoice.
  std::optional<std::string> invoice_reference;
};

// Works on a borrowed connection, which must outlive it.
class receipts_repository {
 public:
  explicit receipts_repository(connection& c) : c_(c) {}

  result<void> insert(const receipt_record& r);
  result<std::optional<receipt_record>> find(std::string_view company_id, std::string_view id);
  result<std::vector<receipt_record>> for_invoice(std::string_view company_id, std::string_view invoice_id);
  result<void> mark_cancelled(std::string_view company_id, std::string_view id, std::string_view reason,
                              std::int64_t now);

 private:
  connection& c_;
};

}  // namespace qalamor::server::db
