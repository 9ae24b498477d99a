/*
 * Fills one router with the server's route groups by calling each group's add function in turn. A
 * group's routes are reachable through this function only while its call stands in the list, so a
 * new group needs its own line here.
 */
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
  add_accounts_routes(r);
  add_journal_routes(r);
  add_party_routes(r);
  add_catalog_routes(r);
  add_inventory_routes(r);
  add_treasury_routes(r);
  add_report_routes(r);
  add_books_settings_routes(r);
  add_printing_routes(r);
  add_invoice_routes(r);
  add_quote_routes(r);
  add_receipt_routes(r);
  add_public_document_routes(r);
  add_jofotara_routes(r);
}

}  // namespace qalamor::server::routes
