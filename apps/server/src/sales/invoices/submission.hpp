#pragma once
// Sending a document to JoFotara: the attempt is recorded whatever the answer, the document is
// posted only once accepted, and a turned-down send is answered as a refusal while its record
// stays (an explicit second write, kept by the caller's commit).
#include <optional>

#include "books/context.hpp"
#include "db/invoices_repository.hpp"
#include "sales/einvoicing.hpp"
#include "sales/invoices/commands.hpp"
#include "sales/invoices/records.hpp"
#include "sales/sales_env.hpp"

namespace qalamor::server::sales::invoice_parts {

// A document not yet in the books is posted first inside a savepoint and kept only on
// acceptance; one already posted only records the outcome. A request id seen before is
// answered with what it got.
books::outcome<issue_result> submit(sales_env& env, db::invoice_record r, const submit_request& req);

// The refusal of a send that was not accepted.
domain::refusal outcome_problem(outcome_kind kind, const std::string& detail, std::int64_t retry_after);

// JoFotara takes no line without a price.
std::optional<domain::refusal> zero_price_lines(const db::invoice_record& r);

}  // namespace qalamor::server::sales::invoice_parts
