// The JoFotara link settings (the secret written only, never answered) and, in test mode
// only, the switch with which tests choose the outcome of the next submissions.
#include "http/body_fields.hpp"
#include "http/field_reader.hpp"
#include "routes/routes.hpp"
#include "routes/sales_common.hpp"
#include "sales/jofotara_link.hpp"
#include "sales/einvoicing.hpp"

namespace qalamor::server::routes {

using namespace http;

namespace {

handler_result state(const request& req, services& s) {
  auto ctx = books_context(req, s);
  auto out = sales::link_state_json(ctx);
  if (!out) return out.error();
  return response::of_json(*out);
}

handler_result save(const request& req, services& s) {
  auto ctx = books_context(req, s);
  auto out = sales::save_link(ctx, s.app.secrets, body_object(req.body_json));
  if (!out) return out.error();
  return response::of_json(*out);
}

// PUT test/jofotara-outcome {outcome, reasons?, warning?, count?, retry_after_seconds?}.
handler_result force(const request& req, services& s) {
  field_reader f(req.body_json);
  const auto name = f.one_of("outcome", {"accepted", "rejected", "unknown", "busy", "rate_limited", "credentials_rejected"}, true);
  sales::forced_outcome o;
  o.count = static_cast<int>(f.integer("count", 1, 100).value_or(1));
  o.retry_after_seconds = f.integer("retry_after_seconds", 1, 3600).value_or(60);
  o.warning = f.text("warning", 500).value_or("");
  if (const json* reasons = f.raw("reasons"); reasons && reasons->is_array())
    for (const auto& r : *reasons)
      if (r.is_string()) o.reasons.push_back(r.get<std::string>());
  if (!f.ok()) return invalid_fields(f.take_errors());
  o.kind = *sales::outcome_of(*name);
  if (!s.app.jofotara.force(req.company->company.id, o)) return not_found();
  return response::no_content();
}

handler_result clear(const request& req, services& s) {
  s.app.jofotara.clear(req.company->company.id);
  return response::no_content();
}

}  // namespace

void add_jofotara_routes(router& r) {
  const std::string base = "/v1/companies/{company_id}/";
  r.add({"GET", base + "settings/jofotara/state", state, access::company, "settings.jofotara"});
  r.add({"PUT", base + "settings/jofotara", save, access::company, "settings.jofotara"});
}

void add_test_switch_routes(router& r) {
  const std::string base = "/v1/companies/{company_id}/";
  r.add({"PUT", base + "test/jofotara-outcome", force, access::company});
  r.add({"DELETE", base + "test/jofotara-outcome", clear, access::company});
}

}  // namespace qalamor::server::routes
