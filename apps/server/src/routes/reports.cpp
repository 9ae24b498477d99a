// Statements served from the journal: the trial balance as of a date.
#include "books/statements.hpp"
#include "domain/calendar_date.hpp"
#include "routes/books_common.hpp"
#include "routes/routes.hpp"

namespace qalamor::server::routes {

using namespace http;

namespace {

handler_result trial_balance(const request& req, services& s) {
  domain::field_errors errors;
  auto ctx = books_context(req, s);
  // Without as_of the balance is taken as of today by the context's clock.
  const auto as_of = date_query(req, "as_of", errors).value_or(domain::today_iso(ctx.now));
  const auto exclude = flag_query(req, "exclude_closing", errors);
  // Tested after both parameters are read, so one answer reports the errors of both and the
  // default values above are not used for a malformed query.
  if (!errors.empty()) return invalid_fields(std::move(errors));
  // Closing entries are left in unless the caller asks otherwise.
  auto out = books::trial_balance_json(ctx, as_of, exclude.value_or(false));
  if (!out) return out.error();
  return response::of_json(*out);
}

}  // namespace

void add_report_routes(router& r) {
  r.add({"GET", "/v1/companies/{company_id}/reports/trial-balance", trial_balance, access::company, "reports.view"});
}

}  // namespace qalamor::server::routes
