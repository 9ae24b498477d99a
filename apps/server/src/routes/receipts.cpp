// Customer receipts, as far as invoices are paid by them: record, read and cancel.
#include "http/field_reader.hpp"
#include "routes/routes.hpp"
#include "routes/sales_common.hpp"
#include "sales/receipts.hpp"

namespace qalamor::server::routes {

using namespace http;

namespace {

handler_result answer(const books::outcome<db::receipt_record>& r, int status) {
  if (!r) return r.error();
  return response::of_json(sales::receipt_json(*r), status);
}

handler_result create(const request& req, services& s) {
  return with_sales(req, s, [&](sales::sales_env& env) { return answer(sales::create_receipt(env, req.body_json), 201); });
}

handler_result get_one(const request& req, services& s) {
  return with_sales(req, s, [&](sales::sales_env& env) { return answer(sales::load_receipt(env, path_id(req)), 200); });
}

handler_result cancel(const request& req, services& s) {
  field_reader f(req.body_json);
  const auto reason = f.text("reason", 300);
  if (!reason && !f.failed("reason")) f.fail("reason", "اكتب السبب");
  if (!f.ok()) return invalid_fields(f.take_errors());
  return with_sales(req, s, [&](sales::sales_env& env) { return answer(sales::cancel_receipt(env, path_id(req), *reason), 200); });
}

}  // namespace

void add_receipt_routes(router& r) {
  const std::string base = "/v1/companies/{company_id}/";
  r.add({"POST", base + "receipts", create, access::company, "payments.create", false, true});
  r.add({"GET", base + "receipts/{id}", get_one, access::company, "payments.view"});
  r.add({"POST", base + "receipts/{id}/cancel", cancel, access::company, "payments.create"});
}

}  // namespace qalamor::server::routes
