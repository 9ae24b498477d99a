#pragma once
// The JSON of a customer receipt, written here and nowhere else, with the actions its
// lifecycle policy allows the caller.
#include "common/json.hpp"
#include "db/receipts_repository.hpp"
#include "sales/invoices.hpp"

namespace qalamor::server::routes {

json receipt_json(const db::receipt_record& r, const sales::actor& who);

}  // namespace qalamor::server::routes
