#pragma once
// The parts every sales document body shares, read into the engine's parsed lines: `lines`
// with the Arabic texts of the lines editor, and the document discount.
#include <optional>
#include <vector>

#include "common/json.hpp"
#include "domain/field_error.hpp"
#include "sales/document_lines.hpp"

namespace qalamor::server::routes {

// `lines` of a body; errors name lines[i].field.
std::vector<sales::sent_line> read_document_lines(const json* lines, domain::field_errors& errors);
// The document discount (`invoice_discount` {type, value}, or null): nothing when it does not
// count; an error for a malformed one.
std::optional<sales::discount> read_document_discount(const json* value, domain::field_errors& errors);

}  // namespace qalamor::server::routes
