// The dashboard screen in one read: GET screens/dashboard?range=&blocks=. Cash, what
// customers and suppliers owe and low stock come from the books; the period's sales,
// collections, ages, counts and e-invoicing from the sales documents. Only what the asked-for
// blocks and the member's rights need is read.
#include <algorithm>
#include <functional>
#include <optional>

#include "db/catalog_repository.hpp"
#include "db/dashboard_repository.hpp"
#include "db/invoices_repository.hpp"
#include "db/journal_repository.hpp"
#include "db/treasury_repository.hpp"
#include "domain/amman_calendar.hpp"
#include "domain/dashboard.hpp"
#include "domain/money.hpp"
#include "routes/routes.hpp"

namespace qalamor::server::routes {

using namespace http;

namespace {

constexpr std::int64_t best_seller_rows = 5;
constexpr std::int64_t recent_rows = 6;

// Empty reference and customer_name are sent as null, so the keys are present in each row. The
// status is worked out against the given day, which is why today is passed in.
json recent_document(const db::invoice_record& r, std::string_view today) {
  const auto opt = [](const std::optional<std::string>& v) { return v ? json(*v) : json(nullptr); };
  return {{"id", r.id},
          {"kind", r.type},
          {"status", db::display_status(r, today)},
          {"jofotara_status", r.jofotara_status},
          {"reference", opt(r.reference)},
          {"customer_name", opt(r.customer_name)},
          {"issue_date", r.issue_date},
          {"total", domain::thousandths_json(r.total)}};
}

// The sales documents' part: each read only when a block or the period's figures need it.
std::optional<http::problem> read_documents(const request& req, services& s, const domain::dashboard_period& period,
                                            const std::function<bool(std::string_view)>& wanted,
                                            domain::dashboard_books& books) {
  const auto& company = req.company->company.id;
  const auto& rights = req.company->rights;
  // Depends on the member's rights alone, not on the blocks asked for. When true it switches on
  // the open balances, the e-invoicing states and the period's figures below.
  const bool sales = domain::dashboard_has_sales(rights);
  // The period's last day doubles as today: it closes the date ranges and is the day that open
  // balances and document statuses are measured against.
  const std::string today = domain::iso_date(period.to);
  db::dashboard_repository repo(s.db());
  // One read of the open documents serves three blocks and the sales figures, so any one of them
  // is enough to trigger it.
  if (sales || wanted("receivables") || wanted("aging") || wanted("top_debtors")) {
    auto open = repo.open_by_customer(company, today);
    if (!open) return from_db_error(open.error());
    books.open = std::move(*open);
  }
  if (sales || wanted("einvoicing")) {
    auto states = repo.state_counts(company);
    if (!states) return from_db_error(states.error());
    books.states = std::move(*states);
    auto last = repo.last_rejected(company);
    if (!last) return from_db_error(last.error());
    books.last_rejected = std::move(*last);
  }
  // These reads do not consult wanted, so a shorter blocks list does not skip them. Each failure
  // returns at once and leaves books partly filled, so the caller must drop books when a problem
  // comes back.
  if (sales) {
    const std::string from = domain::iso_date(period.from);
    auto days = repo.sales_by_day(company, from, today);
    if (!days) return from_db_error(days.error());
    books.sales_days = std::move(*days);
    auto receipts = repo.receipts_by_day(company, from, today);
    if (!receipts) return from_db_error(receipts.error());
    books.receipt_days = std::move(*receipts);
    auto sellers = repo.best_sellers(company, from, today, best_seller_rows);
    if (!sellers) return from_db_error(sellers.error());
    books.best_sellers = std::move(*sellers);
    auto recent = repo.recent(company, recent_rows);
    if (!recent) return from_db_error(recent.error());
    for (const auto& r : *recent) books.recent_documents.push_back(recent_document(r, today));
  }
  // Tested on the right directly, so payables are read for a member who holds it whichever blocks
  // were asked for.
  if (domain::can(rights, "purchases.view")) {
    auto owed = repo.payables(company);
    if (!owed) return from_db_error(owed.error());
    books.payables = *owed;
  }
  // An empty result means success; the figures themselves travel back through books.
  return std::nullopt;
}

// Checks both query values first, then gathers figures into one books value, block by block, and
// builds the JSON only at the end. Any failed read ends the request, so a partial dashboard is not
// sent.
handler_result dashboard(const request& req, services& s) {
  domain::field_errors errors;
  auto period = domain::dashboard_period_of(req.query_value("range").value_or(""), s.now());
  if (!period) errors = std::move(period.error());
  auto blocks = domain::dashboard_blocks_of(req.query_value("blocks").value_or(""));
  // Errors for blocks are added to those for range, so a request with both wrong learns of both in
  // one answer.
  if (!blocks) errors.insert(errors.end(), blocks.error().begin(), blocks.error().end());
  // This return must stay ahead of the reads: further down, period and blocks are dereferenced
  // without another check.
  if (!errors.empty()) return invalid_fields(std::move(errors));
  const auto& company = req.company->company.id;
  // A block counts only if it was asked for and the member may see it. One without permission is
  // skipped quietly rather than refused. The lambda holds references to blocks and req, so it must
  // not outlive this call.
  const auto wanted = [&](std::string_view block) {
    return std::find(blocks->begin(), blocks->end(), block) != blocks->end() &&
           domain::can(req.company->rights, domain::dashboard_block_permission(block));
  };
  domain::dashboard_books books;
  if (wanted("cash")) {
    auto accounts = db::treasury_repository(s.db()).accounts(company);
    if (!accounts) return from_db_error(accounts.error());
    for (const auto& t : *accounts) {
      // Inactive accounts are left out of the total as well as the list, so cash_total stays equal
      // to the sum of the balances shown.
      if (!t.is_active) continue;
      books.cash_total += t.balance;
      books.cash_accounts.push_back({{"id", t.id},
                                     {"name", t.name},
                                     {"code", t.code},
                                     {"kind", t.kind},
                                     {"balance", domain::thousandths_json(t.balance)}});
    }
  }
  // Both blocks are filled from the same pass, so asking for either one reads the debtors once.
  if (wanted("receivables") || wanted("top_debtors")) {
    auto debtors = db::journal_repository(s.db()).debtors(company);
    if (!debtors) return from_db_error(debtors.error());
    // The total and the count cover every debtor returned, while the list keeps the first five in
    // the order the repository gives them. With seven debtors, debtors is 7 and top_debtors holds
    // 5.
    for (const auto& [who, balance] : *debtors) {
      books.receivables_total += balance;
      ++books.debtors;
      if (books.top_debtors.size() < 5)
        books.top_debtors.push_back(
            {{"customer_id", who.first}, {"name", who.second}, {"balance", domain::thousandths_json(balance)}});
    }
  }
  if (wanted("low_stock")) {
    auto low = db::catalog_repository(s.db()).low_stock(company, 10);
    if (!low) return from_db_error(low.error());
    // Each product shows its Arabic name, falling back to name when that is empty.
    for (const auto& p : low->first)
      books.low_stock_items.push_back({{"id", p.id},
                                       {"name", p.name_ar.empty() ? p.name : p.name_ar},
                                       {"stock_qty", domain::thousandths_json(p.stock_qty)},
                                       {"min_qty", domain::thousandths_json(p.stock_alert_at)}});
    // The count is the second half of the repository's result, not the size of the list built
    // above.
    books.low_stock_count = low->second;
  }
  if (auto failed = read_documents(req, s, *period, wanted, books)) return *failed;
  // The rights go along with the blocks because the builder needs them too, not just the reads
  // above.
  return response::of_json(domain::dashboard_json(*period, *blocks, req.company->company, req.company->rights, books));
}

}  // namespace

// Every member has a dashboard; each block needs its own permission and is left out without it.
void add_dashboard_routes(router& r) {
  r.add({"GET", "/v1/companies/{company_id}/screens/dashboard", dashboard, access::company});
}

}  // namespace qalamor::server::routes
