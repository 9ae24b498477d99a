#pragma once
// Whether a company works on this (the new) system, and who may move it here.
#include <string_view>

#include "common/json.hpp"
#include "domain/company.hpp"

namespace qalamor::server::domain {

// Only an owner moves a company, and only while self-switching is open.
bool can_switch(const company_record& company, std::string_view role);

// The answer of GET v2-status.
json v2_status_json(const company_record& company, std::string_view role);

}  // namespace qalamor::server::domain
