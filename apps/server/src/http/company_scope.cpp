/*
 * Turns the caller and the path's company_id into the company_scope, or into the problem that ends
 * the request; req.caller must be set beforehand, because its user_id keys the membership lookup.
 */
#include "http/company_scope.hpp"

#include "common/text.hpp"
#include "db/companies_repository.hpp"
#include "domain/v2_status.hpp"

namespace qalamor::server::http {

result<company_scope, problem> scope_company(const request& req, const route& r, db::connection& c) {
  // Ids are lower-case UUIDs; the path may carry them in either case.
  const std::string company_id = text::lower_ascii(req.param("company_id"));
  auto found = db::companies_repository(c).membership(company_id, req.caller->user_id);
  if (!found) return from_db_error(found.error());
  if (!*found) return not_found();
  company_scope scope{std::move((*found)->company), {(*found)->member.role, std::move((*found)->member.permissions)}};
  // Only the custom role keeps its own permission list; for other roles a stored list is dropped,
  // so domain::can judges them without it.
  if (scope.rights.role != "custom") scope.rights.permissions.reset();

  if (!scope.company.v2_enabled && !r.before_v2) {
    problem p{403, "v2_not_enabled", "هذه الشركة ما زالت تعمل على النظام الحالي ولم تُحوَّل إلى النظام الجديد بعد."};
    p.with("can_switch", domain::can_switch(scope.company, scope.rights.role));
    return p;
  }
  // An empty permission means that membership alone opens the route.
  if (!r.permission.empty())
    if (auto allowed = require_permission(scope, r.permission); !allowed) return allowed.error();
  return scope;
}

result<void, problem> require_permission(const company_scope& scope, std::string_view key) {
  if (domain::can(scope.rights, key)) return ok;
  return forbidden();
}

}  // namespace qalamor::server::http
