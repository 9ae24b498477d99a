#pragma once
// Credit notes against an invoice of this system: what an original has left to credit and to
// take back into stock, checked when a note is made and again when it is issued.
#include "books/context.hpp"
#include "db/invoices_repository.hpp"
#include "sales/sales_env.hpp"

namespace qalamor::server::sales::invoice_parts {

// `linked`: the company sends to JoFotara, which takes notes only on accepted originals.
books::outcome<void> check_credit(sales_env& env, const db::invoice_record& cn, const db::invoice_record& original,
                                  bool linked);

}  // namespace qalamor::server::sales::invoice_parts
