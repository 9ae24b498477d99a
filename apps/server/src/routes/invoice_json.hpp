#pragma once
// The JSON of an invoice, debit note or credit note, written here and nowhere else: the list
// row, the detail with its include blocks, the credit room and the outside credit note's
// answer. Each record carries the actions the lifecycle policy allows (and the older flags
// derived from them).
#include "common/json.hpp"
#include "sales/invoices.hpp"

namespace qalamor::server::routes {

// The short form of list rows; `facts` read once for the whole list.
json invoice_row_json(const sales::sales_env& env, const sales::company_facts& facts, const db::invoice_record& r);
json invoice_json(const sales::sales_env& env, const sales::company_facts& facts, const sales::invoice_details& d);
json credit_room_json(const sales::credit_room& room);
json outside_credit_note_json(const db::invoice_record& r, bool replayed);

}  // namespace qalamor::server::routes
