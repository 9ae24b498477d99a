#pragma once
// Customer receipts as far as invoices are paid by them: money received into a cash box or
// bank account, settling one invoice or held as an advance, posted Dr treasury Cr 1130; and
// their cancellation.
#include <string>

#include "books/context.hpp"
#include "common/json.hpp"
#include "db/receipts_repository.hpp"
#include "sales/invoices.hpp"

namespace qalamor::server::sales {

books::outcome<db::receipt_record> create_receipt(sales_env& env, const json& body);
books::outcome<db::receipt_record> cancel_receipt(sales_env& env, const std::string& id, const std::string& reason);
books::outcome<db::receipt_record> load_receipt(sales_env& env, const std::string& id);
json receipt_json(const db::receipt_record& r);

}  // namespace qalamor::server::sales
