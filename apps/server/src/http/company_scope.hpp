#pragma once
// The checks of every company route, in this order: the caller must be a member (otherwise
// 404: another company's records look like no records), the company must be on this system
// (otherwise v2_not_enabled with can_switch) unless the route serves the switch itself, and
// the caller's role must hold the route's permission (otherwise 403).
#include "db/database.hpp"
#include "http/problem.hpp"
#include "http/request.hpp"
#include "http/router.hpp"

namespace qalamor::server::http {

result<company_scope, problem> scope_company(const request& req, const route& r, db::connection& c);

// 403 unless the member holds `key`.
result<void, problem> require_permission(const company_scope& scope, std::string_view key);

}  // namespace qalamor::server::http
