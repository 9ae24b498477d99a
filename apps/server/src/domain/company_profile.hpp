#pragma once
// The company profile record of settings/company: its JSON shape and the rules of a change.
#include "common/json.hpp"
#include "domain/company.hpp"
#include "domain/field_error.hpp"
#include "lib/result.hpp"

namespace qalamor::server::domain {

// The record answered by GET and PATCH settings/company.
json company_profile_json(const company_record& company);

// Applies a PATCH body (only the changed fields) to `current`. Values are trimmed; null
// counts as empty. Unknown and read-only fields, values that are not text, texts over their
// length limit, and a result without name_ar, name or tax_number are refused with one
// entry per field.
result<company_profile, field_errors> apply_profile_patch(const company_profile& current, const json& patch);

}  // namespace qalamor::server::domain
