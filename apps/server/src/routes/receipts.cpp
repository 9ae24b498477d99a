// Customer receipts, as far as invoices are paid by them: record, read and cancel.
#include "sales/receipts.hpp"
#include "domain/calendar_date.hpp"
#include "routes/receipt_commands.hpp"
#include "routes/receipt_json.hpp"
#include "routes/routes.hpp"
#include "routes/sales_common.hpp"

namespace qalamor::server::routes {

using namespace http;

namespace {

// Shared end of the three handlers: an engine error passes through, and status counts only on
// success. The caller in env decides which actions are listed.
handler_result answer(const sales::sales_env& env, const books::outcome<db::receipt_record>& r, int status) {
  if (!r) return r.error();
  return response::of_json(receipt_json(*r, env.who), status);
}

handler_result create(const request& req, services& s) {
  return with_sales(req, s, [&](sales::sales_env& env) -> handler_result {
    // Read inside with_sales because the date check needs today from the context. The same day is
    // the default payment date.
    auto cmd = read_receipt(req.body_json, domain::today_iso(env.ctx.now));
    if (!cmd) return cmd.error();
    return answer(env, sales::create_receipt(env, *cmd), 201);
  });
}

handler_result get_one(const request& req, services& s) {
  return with_sales(req, s,
                    [&](sales::sales_env& env) { return answer(env, sales::load_receipt(env, path_id(req)), 200); });
}

handler_result cancel(const request& req, services& s) {
  // This body needs nothing from the context, so a missing reason is refused before with_sales is
  // entered.
  auto cmd = read_cancel_receipt(req.body_json);
  if (!cmd) return cmd.error();
  return with_sales(
      req, s, [&](sales::sales_env& env) { return answer(env, sales::cancel_receipt(env, path_id(req), *cmd), 200); });
}

}  // namespace

// Cancelling uses the same right as recording a receipt. It is a POST that answers with the
// cancelled receipt, so the record remains readable.
void add_receipt_routes(router& r) {
  const std::string base = "/v1/companies/{company_id}/";
  r.add({"POST", base + "receipts", create, access::company, "payments.create", false, true});
  r.add({"GET", base + "receipts/{id}", get_one, access::company, "payments.view"});
  r.add({"POST", base + "receipts/{id}/cancel", cancel, access::company, "payments.create"});
}

}  // namespace qalamor::server::routes
