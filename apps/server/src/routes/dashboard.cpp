// The dashboard screen in one read: GET screens/dashboard?range=&blocks=.
#include "domain/dashboard.hpp"
#include "routes/routes.hpp"

namespace qalamor::server::routes {

using namespace http;

namespace {

handler_result dashboard(const request& req, services& s) {
  domain::field_errors errors;
  auto period = domain::dashboard_period_of(req.query_value("range").value_or(""), s.now());
  if (!period) errors = std::move(period.error());
  auto blocks = domain::dashboard_blocks_of(req.query_value("blocks").value_or(""));
  if (!blocks) errors.insert(errors.end(), blocks.error().begin(), blocks.error().end());
  if (!errors.empty()) return invalid_fields(std::move(errors));
  return response::of_json(domain::dashboard_json(*period, *blocks, req.company->company, req.company->rights));
}

}  // namespace

// Every member has a dashboard; each block needs its own permission and is left out without it.
void add_dashboard_routes(router& r) {
  r.add({"GET", "/v1/companies/{company_id}/screens/dashboard", dashboard, access::company});
}

}  // namespace qalamor::server::routes
