// The dashboard screen in one read: GET screens/dashboard?range=&blocks=. Cash, what
// customers owe and low stock come from the books; blocks that need invoices stay zero.
#include <algorithm>

#include "db/catalog_repository.hpp"
#include "db/journal_repository.hpp"
#include "db/treasury_repository.hpp"
#include "domain/dashboard.hpp"
#include "domain/money.hpp"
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
  const auto& company = req.company->company.id;
  const auto wanted = [&](std::string_view block) {
    return std::find(blocks->begin(), blocks->end(), block) != blocks->end() &&
           domain::can(req.company->rights, domain::dashboard_block_permission(block));
  };
  domain::dashboard_books books;
  if (wanted("cash")) {
    auto accounts = db::treasury_repository(s.db()).accounts(company);
    if (!accounts) return from_db_error(accounts.error());
    for (const auto& t : *accounts) {
      if (!t.is_active) continue;
      books.cash_total += t.balance;
      books.cash_accounts.push_back({{"id", t.id}, {"name", t.name}, {"code", t.code}, {"kind", t.kind},
                                     {"balance", domain::thousandths_json(t.balance)}});
    }
  }
  if (wanted("receivables") || wanted("top_debtors")) {
    auto debtors = db::journal_repository(s.db()).debtors(company);
    if (!debtors) return from_db_error(debtors.error());
    for (const auto& [who, balance] : *debtors) {
      books.receivables_total += balance;
      ++books.debtors;
      if (books.top_debtors.size() < 5)
        books.top_debtors.push_back({{"customer_id", who.first}, {"name", who.second},
                                     {"balance", domain::thousandths_json(balance)}, {"overdue", 0}});
    }
  }
  if (wanted("low_stock")) {
    auto low = db::catalog_repository(s.db()).low_stock(company, 10);
    if (!low) return from_db_error(low.error());
    for (const auto& p : low->first)
      books.low_stock_items.push_back({{"id", p.id}, {"name", p.name_ar.empty() ? p.name : p.name_ar},
                                       {"stock_qty", domain::thousandths_json(p.stock_qty)},
                                       {"min_qty", domain::thousandths_json(p.stock_alert_at)}});
    books.low_stock_count = low->second;
  }
  return response::of_json(domain::dashboard_json(*period, *blocks, req.company->company, req.company->rights, books));
}

}  // namespace

// Every member has a dashboard; each block needs its own permission and is left out without it.
void add_dashboard_routes(router& r) {
  r.add({"GET", "/v1/companies/{company_id}/screens/dashboard", dashboard, access::company});
}

}  // namespace qalamor::server::routes
