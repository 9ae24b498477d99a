#pragma once
// The account answer of GET /v1/me: the user and every company with the role, modules,
// new-system state and the company settings other screens read.
#include <vector>

#include "auth/user.hpp"
#include "common/json.hpp"
#include "domain/company.hpp"

namespace qalamor::server::domain {

// An explicit `permissions` list is sent for the custom role only (empty when it has none):
// a built-in role is judged by the role table, and an empty list there would lock an owner
// out of everything.
json account_company_json(const company_record& company, const membership& member);

json account_json(const auth::user_record& user, const std::vector<std::pair<membership, company_record>>& companies);

}  // namespace qalamor::server::domain
