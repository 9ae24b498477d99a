/*
 * Answers v2 status from the company record and the viewer's role. The JSON takes can_switch from
 * the function itself, so both give the same answer; it turns false once v2 is enabled.
 */
#include "domain/v2_status.hpp"

#include "domain/permissions.hpp"

namespace qalamor::server::domain {

bool can_switch(const company_record& company, std::string_view role) {
  return !company.v2_enabled && company.v2_self_switch_open && is_owner(role);
}

json v2_status_json(const company_record& company, std::string_view role) {
  return json{{"enabled", company.v2_enabled},
              {"can_switch", can_switch(company, role)},
              {"blockers", json::array()},
              {"self_switch_open", company.v2_self_switch_open},
              {"viewer_role", role}};
}

}  // namespace qalamor::server::domain
