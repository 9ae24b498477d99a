#pragma once
// A small sales document of the tests' own, posted the way the invoice and receipt screens
// will post theirs: numbered from the company's counter, its entry from the posting rules,
// its goods moved out of stock, all in the request's one transaction. The tests and the
// benchmark add these routes with test_stack's extra routes.
//
//   POST {company}/test/invoices              {id, customer_id?, payment_type, cash_account_id?,
//                                              warehouse_id, date?, lines[{product_id?, quantity,
//                                              unit_price, tax_rate}]}
//   POST {company}/test/invoices/{id}/cancel  reverses the entry and returns the goods
//   POST {company}/test/invoices/{id}/credit-notes  {id, lines[...], restock}
//   POST {company}/test/receipts              {id, customer_id, amount, cash_account_id}
#include "http/router.hpp"

namespace qalamor::server::testing {

void add_test_document_routes(http::router& r);

}  // namespace qalamor::server::testing
