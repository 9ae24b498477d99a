#include "routes/routes.hpp"

namespace qalamor::server::routes {

void add_all_routes(http::router& r) {
  add_identity_routes(r);
  add_account_routes(r);
  add_meta_routes(r);
  add_v2_routes(r);
  add_company_settings_routes(r);
  add_handoff_routes(r);
  add_notification_routes(r);
  add_dashboard_routes(r);
}

}  // namespace qalamor::server::routes
