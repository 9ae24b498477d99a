#pragma once
// One function per area adds that area's routes to the table.
#include "http/router.hpp"

namespace qalamor::server::routes {

void add_identity_routes(http::router& r);          // /auth/v1/...
void add_account_routes(http::router& r);           // /v1/me, /v1/me/session/claim
void add_meta_routes(http::router& r);              // /v1/meta/app-config
void add_v2_routes(http::router& r);                // /v1/companies/{id}/v2-status, v2-switch
void add_company_settings_routes(http::router& r);  // /v1/companies/{id}/settings/company
void add_handoff_routes(http::router& r);           // /api/v2-handoff, /api/v1-handoff, /auth/handoff
void add_notification_routes(http::router& r);      // /v1/companies/{id}/notifications, read-all, {id}
void add_dashboard_routes(http::router& r);         // /v1/companies/{id}/screens/dashboard
void add_accounts_routes(http::router& r);          // accounts, default-chart, {id}/ledger
void add_journal_routes(http::router& r);           // journal-entries, period-lock, opening-balances
void add_party_routes(http::router& r);             // customers, suppliers
void add_catalog_routes(http::router& r);           // products, warehouses
void add_inventory_routes(http::router& r);         // inventory/adjustments, stock-levels, stock-movements, valuation
void add_treasury_routes(http::router& r);          // treasury-accounts, treasury-transfers, treasury/transfers
void add_report_routes(http::router& r);            // reports/trial-balance
void add_books_settings_routes(http::router& r);    // settings/numbering, settings/tax
void add_printing_routes(http::router& r);  // settings/print-context, settings/print, branding/logo, public logo
void add_invoice_routes(http::router& r);   // invoices, credit notes, credit-notes/jofotara, screens/invoice-form
void add_quote_routes(http::router& r);     // quotes
void add_receipt_routes(http::router& r);   // receipts
void add_public_document_routes(http::router& r);  // /v1/public/invoices/{token}, /v1/public/quotes/{token}
void add_jofotara_routes(http::router& r);         // settings/jofotara
// Test mode only: test/jofotara-outcome, the switch of the JoFotara stand-in.
void add_test_switch_routes(http::router& r);

void add_all_routes(http::router& r);

}  // namespace qalamor::server::routes
