#pragma once
// The demo company's sales documents, made through the sales engine so that they post and
// number like any others: issued invoices (some paid by receipts, one partly, one overdue,
// one paid in cash), a credit note for part of one and one crediting another in full, a
// draft, and a few quotes (a draft, a sent one, an accepted one and one converted).
#include "books/context.hpp"
#include "domain/company.hpp"

namespace qalamor::server::app {

// Runs on the caller's write transaction, after the demo books; `ctx` names the company and
// the acting owner. Nothing is added when the company already has invoices.
books::outcome<void> add_demo_sales(books::context& ctx, const domain::company_record& company);

}  // namespace qalamor::server::app
