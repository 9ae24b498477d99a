#pragma once
// A document in and out of the books: its journal entry, its stock movements, the money it
// settled at once, and for a credit note what it takes off its original.
#include <string>

#include "books/context.hpp"
#include "db/invoices_repository.hpp"
#include "sales/sales_env.hpp"

namespace qalamor::server::sales::invoice_parts {

// Posts the document; a draft becomes issued.
books::outcome<void> book(sales_env& env, db::invoice_record& r);
// Its entries reversed on `date` (as `reversal_type`) and its stock back.
books::outcome<void> unbook(sales_env& env, db::invoice_record& r, const std::string& date,
                            const std::string& reversal_type);

}  // namespace qalamor::server::sales::invoice_parts
