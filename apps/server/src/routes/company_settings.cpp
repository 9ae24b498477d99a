// The company profile (settings/company): read with settings.view, changed with
// settings.company; a change sends only the changed fields.
#include "db/companies_repository.hpp"
#include "domain/company_profile.hpp"
#include "http/body_fields.hpp"
#include "routes/routes.hpp"

namespace qalamor::server::routes {

using namespace http;

namespace {

handler_result read_profile(const request& req, services&) {
  return response::of_json(domain::company_profile_json(req.company->company));
}

// The patch is laid over the profile that came with the request, so fields the body leaves out
// keep their value. A refused patch answers with its field errors before a repository is opened.
handler_result change_profile(const request& req, services& s) {
  const auto& company = req.company->company;
  auto next = domain::apply_profile_patch(company.profile, body_object(req.body_json));
  if (!next) return invalid_fields(std::move(next.error()));
  db::companies_repository companies(s.db());
  // A patch that changes nothing skips the write and its timestamp, yet still gets the normal
  // answer.
  if (*next != company.profile)
    if (auto r = companies.update_profile(company.id, *next, s.now()); !r) return from_db_error(r.error());
  // Read again because req.company still holds the profile from before the update. The outer
  // result carries a database error, the inner one an absent company.
  auto stored = companies.find(company.id);
  if (!stored) return from_db_error(stored.error());
  if (!*stored) return not_found();
  return response::of_json(domain::company_profile_json(**stored));
}

}  // namespace

void add_company_settings_routes(router& r) {
  r.add({"GET", "/v1/companies/{company_id}/settings/company", read_profile, access::company, "settings.view"});
  r.add({"PATCH", "/v1/companies/{company_id}/settings/company", change_profile, access::company, "settings.company"});
}

}  // namespace qalamor::server::routes
