#pragma once
// Recurring services as invoices sell them: a service's periods (PUT products/{id}/
// service-periods, the whole list), and the customers' subscriptions made from the lines of
// an invoice (POST invoices/{id}/service-subscriptions), one per service, starting on the
// invoice's date and running for the chosen period.
#include <string>

#include "books/context.hpp"
#include "common/json.hpp"
#include "sales/invoices.hpp"

namespace qalamor::server::sales {

books::outcome<json> service_periods_json(books::context& ctx, const std::string& product_id);
books::outcome<json> set_service_periods(books::context& ctx, const std::string& product_id, const json& body);
books::outcome<json> subscriptions_from_invoice(sales_env& env, const std::string& invoice_id, const json& body);

}  // namespace qalamor::server::sales
