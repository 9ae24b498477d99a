#pragma once
// The company profile record of settings/company: its JSON shape and the rules of a change.
#include <span>
#include <string_view>

#include "common/json.hpp"
#include "domain/company.hpp"
#include "domain/field_error.hpp"
#include "shared/result.hpp"

namespace qalamor::server::domain {

// The record answered by GET and PATCH settings/company.
json company_profile_json(const company_record& company);

// The kinds of business a company may name (`business_type`).
std::span<const std::string_view> business_types();

// Applies a PATCH body (only the changed fields) to `current`. Values are trimmed; null
// counts as empty. Unknown and read-only fields, values that are not text, texts over their
// length limit, a business type outside business_types(), and a sent name_ar, name or
// tax_number left empty are refused with one entry per field. A required field the patch
// does not send is not checked: a company that has no tax number yet can still be named
// (the profile gate sends the name and the business type only).
result<company_profile, field_errors> apply_profile_patch(const company_profile& current, const json& patch);

}  // namespace qalamor::server::domain
