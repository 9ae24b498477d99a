#pragma once
// The bodies of a service's periods and of the subscriptions made from an invoice, read into
// the engine's commands.
#include "common/json.hpp"
#include "sales/subscriptions.hpp"

namespace qalamor::server::routes {

// PUT products/{id}/service-periods {periods: [...]}: at most 50.
sales::service_periods_command read_service_periods(const json& body);
// POST invoices/{id}/service-subscriptions {lines: [{product_id, period_id}]}.
sales::subscriptions_command read_subscriptions(const json& body);

}  // namespace qalamor::server::routes
