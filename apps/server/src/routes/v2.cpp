// The new-system state of a company and the owner's one-way switch to it. Both answer while
// the company is still on the current system.
#include "common/time_text.hpp"
#include "db/companies_repository.hpp"
#include "domain/permissions.hpp"
#include "domain/v2_status.hpp"
#include "http/body_fields.hpp"
#include "routes/routes.hpp"

namespace qalamor::server::routes {

using namespace http;

namespace {

// No role is refused here; the caller's role is handed to the status builder instead.
handler_result status(const request& req, services&) {
  return response::of_json(domain::v2_status_json(req.company->company, req.company->rights.role));
}

// The time is null when the record has none, so the key is present in either case.
json switched(const domain::company_record& c) {
  return json{{"enabled", true}, {"switched_at", c.v2_switched_at ? json(iso_utc(*c.v2_switched_at)) : json(nullptr)}};
}

// The order of the checks decides the answer: body, repeated request, role, then availability.
// Only a request that passes them all writes.
handler_result switch_company(const request& req, services& s) {
  const json& body = body_object(req.body_json);
  // find is called only on an object; anything else gets end() and is refused by the test below.
  const auto enabled = body.is_object() ? body.find("enabled") : body.end();
  if (!body.is_object() || enabled == body.end() || !enabled->is_boolean())
    return invalid_fields({{"enabled", "مطلوب"}});
  const auto& company = req.company->company;
  // Sending false asks for nothing when the company has not switched, so it answers with the
  // status; after the switch it is a conflict with a final step.
  if (!enabled->get<bool>()) {
    if (!company.v2_enabled) return response::of_json(domain::v2_status_json(company, req.company->rights.role));
    return business_rule("switch_is_final", "التحويل إلى النظام الجديد نهائي ولا رجوع منه.");
  }
  // Comes before the owner check, so repeating the request succeeds for other roles too and writes
  // nothing, which keeps the first switch time.
  if (company.v2_enabled) return response::of_json(switched(company));
  if (!domain::is_owner(req.company->rights.role))
    return forbidden("فقط مالك الشركة يستطيع تحويلها إلى النظام الجديد.");
  if (!company.v2_self_switch_open)
    return problem{409, "v2_optin_unavailable", "التحويل الذاتي غير متاح لهذه الشركة بعد. تواصل مع الدعم لإتمامه."};

  db::companies_repository companies(s.db());
  if (auto r = companies.enable_v2(company.id, s.now()); !r) return from_db_error(r.error());
  // Read again so that the answer carries the stored switch time; company still holds the state
  // from before the write.
  auto now = companies.find(company.id);
  if (!now) return from_db_error(now.error());
  if (!*now) return not_found();
  return response::of_json(switched(**now));
}

}  // namespace

void add_v2_routes(router& r) {
  r.add({"GET", "/v1/companies/{company_id}/v2-status", status, access::company, "", true});
  r.add({"POST", "/v1/companies/{company_id}/v2-switch", switch_company, access::company, "", true});
}

}  // namespace qalamor::server::routes
