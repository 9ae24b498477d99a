#pragma once
// The company's print templates, one per document family (invoice, quote, receipt,
// statement, pos_receipt): the family defaults the template editor starts from, the keys
// each family may keep, the checks of a change, and the record the print context answers
// (each family's default overlaid with what the company saved).
#include <span>
#include <string_view>

#include "common/json.hpp"
#include "domain/field_error.hpp"
#include "shared/result.hpp"

namespace qalamor::server::domain {

std::span<const std::string_view> print_families();
// The editor's base template overlaid with the family's own defaults.
json family_default(std::string_view family);

// `stored` is the saved record ({family: {...}, modern_enabled}); the answer has every family
// as its default overlaid with the saved entry, and modern_enabled.
json print_settings_json(const json& stored);

// Applies a PATCH of settings/print (changed families, each with only its allowed keys, and
// optionally modern_enabled) to the saved record. A null value removes a saved key. Errors
// name "{family}.{key}" with the Arabic texts of the template editor.
result<json, field_errors> apply_print_patch(const json& stored, const json& patch);

// A colour the renderer keeps: at most 60 characters after trimming, and "#" with 3 to 8
// hexadecimal digits, a colour name of 3 to 20 letters, or rgb/rgba/hsl/hsla(...) of digits,
// dots, percent signs, commas, spaces, slashes and signs.
bool valid_print_colour(std::string_view colour);

}  // namespace qalamor::server::domain
