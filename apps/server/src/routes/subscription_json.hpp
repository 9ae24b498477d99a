#pragma once
// The JSON of a service's periods and of the subscriptions made from an invoice, written here
// and nowhere else.
#include <string>
#include <vector>

#include "common/json.hpp"
#include "sales/subscriptions.hpp"

namespace qalamor::server::routes {

json service_periods_json(const std::string& product_id, const std::vector<db::service_period_record>& periods);
json subscriptions_made_json(const sales::subscriptions_made& made);

}  // namespace qalamor::server::routes
