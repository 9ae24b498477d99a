#pragma once
// The parts every sales document body shares, read into the engine's parsed lines: `lines`
// with the Arabic texts of the lines editor, and the document discount.
#include <optional>
#include <vector>

#include "common/json.hpp"
#include "domain/field_error.hpp"
#include "http/field_reader.hpp"
#include "sales/document_lines.hpp"

namespace qalamor::server::routes {

// `lines` of a body; errors name lines[i].field.
std::vector<sales::sent_line> read_document_lines(const json* lines, domain::field_errors& errors);
// The document discount (`invoice_discount` {type, value}, or null): nothing when it does not
// count; an error for a malformed one.
std::optional<sales::discount> read_document_discount(const json* value, domain::field_errors& errors);

// A document's fields from a body: a create reads every field, a change only those it sends.
// `read(f, sent, out)` reads the kind's own; the document discount and the lines follow, their
// errors in the kind's list for them (`line_errors`).
template <class Fields, class Read>
Fields read_document_fields(const json& body, bool creating, domain::field_errors Fields::*line_errors, Read&& read) {
  Fields out;
  http::field_reader f(body);
  if (!f.is_object()) {
    out.readable = false;
    out.errors = f.take_errors();
    return out;
  }
  const auto sent = [&](const char* name) { return creating || f.has(name); };
  read(f, sent, out);
  out.errors = f.take_errors();
  if (f.has("invoice_discount"))
    out.document_discount = {true, read_document_discount(f.raw("invoice_discount"), out.*line_errors)};
  if (sent("lines")) out.lines = {true, read_document_lines(f.raw("lines"), out.*line_errors)};
  return out;
}

}  // namespace qalamor::server::routes
