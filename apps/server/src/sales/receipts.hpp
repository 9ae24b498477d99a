#pragma once
// Customer receipts as far as invoices are paid by them: money received into a cash box or
// bank account, settling one invoice or held as an advance, posted Dr treasury Cr 1130; and
// their cancellation (what may be done with one: sales/receipt_lifecycle.hpp).
#include <cstdint>
#include <optional>
#include <string>

#include "books/context.hpp"
#include "db/receipts_repository.hpp"
#include "sales/invoices.hpp"

namespace qalamor::server::sales {

// POST receipts, its fields checked as far as they go without the books.
struct receipt_command {
  std::optional<std::string> id;  // the client's id of the new receipt
  std::string customer_id;
  std::optional<std::string> invoice_id;  // none: held as an advance
  std::int64_t amount = 0;                // fils, above zero
  std::string payment_method = "cash";    // cash, bank_transfer, cliq, card
  std::string payment_date;               // not after today
  std::string cash_account_id;            // a cash box for cash, a bank account otherwise
  std::optional<std::string> reference_number, notes;
};

struct cancel_receipt_command {
  std::string reason;
};

books::outcome<db::receipt_record> create_receipt(sales_env& env, const receipt_command& cmd);
books::outcome<db::receipt_record> cancel_receipt(sales_env& env, const std::string& id,
                                                  const cancel_receipt_command& cmd);
books::outcome<db::receipt_record> load_receipt(sales_env& env, const std::string& id);

}  // namespace qalamor::server::sales
