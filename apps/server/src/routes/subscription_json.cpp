/*
 * Builds the answers for service periods and for subscriptions made from an invoice, taking
 * finished records and reading nothing itself. Prices pass through the shared thousandths
 * formatter.
 */
#include "routes/subscription_json.hpp"

#include "domain/money.hpp"

namespace qalamor::server::routes {

json service_periods_json(const std::string& product_id, const std::vector<db::service_period_record>& periods) {
  // Starting from an explicit array makes a service without periods answer [] and not null.
  json list = json::array();
  for (const auto& p : periods)
    list.push_back({{"id", p.id},
                    {"name", p.name},
                    {"duration_months", p.duration_months},
                    {"price", domain::thousandths_json(p.price)},
                    {"is_active", p.is_active}});
  return {{"product_id", product_id}, {"service_periods", std::move(list)}};
}

// Both lists are present even when empty. An unset period or end date is written as null, so the
// keys of a created entry do not vary.
json subscriptions_made_json(const sales::subscriptions_made& made) {
  json created = json::array(), existing = json::array();
  for (const auto& s : made.created)
    created.push_back({{"id", s.id},
                       {"product_id", s.product_id},
                       {"period_id", s.period_id ? json(*s.period_id) : json(nullptr)},
                       {"name", s.name},
                       {"billing_cycle", s.billing_cycle},
                       {"start_date", s.start_date},
                       {"end_date", s.end_date ? json(*s.end_date) : json(nullptr)},
                       {"price", domain::thousandths_json(s.price)},
                       {"status", s.status}});
  // Subscriptions that already existed are only identified, by their id and product; their terms
  // are not repeated.
  for (const auto& s : made.existing) existing.push_back({{"id", s.id}, {"product_id", s.product_id}});
  return {{"created", std::move(created)}, {"existing", std::move(existing)}};
}

}  // namespace qalamor::server::routes
