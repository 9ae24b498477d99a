/*
 * Turns the JSON bodies of quote requests into typed commands for the sales engine. Create and
 * change share one field reader and carry their field errors inside the result, so the engine must
 * look at them before using the values. Status and conversion bodies are small and fail at once
 * with the errors instead.
 */
#include "routes/quote_commands.hpp"

#include "http/field_reader.hpp"
#include "routes/document_body.hpp"

namespace qalamor::server::routes {
namespace {

using http::field_reader;

// A create reads every field, a change only those it sends.
sales::quote_fields read_quote_fields(const json& body, bool creating) {
  // Each pair starts with true to mark the field as sent, so a change can tell a field sent
  // without a value from one left out, which stays untouched in out.
  return read_document_fields(body, creating, &sales::quote_fields::line_errors,
                              [&](field_reader& f, const auto& sent, sales::quote_fields& out) {
                                if (sent("customer_id")) out.customer_id = {true, f.id("customer_id")};
                                if (sent("issue_date")) out.issue_date = {true, f.date("issue_date")};
                                if (sent("expiry_date")) out.expiry_date = {true, f.date("expiry_date")};
                                if (sent("notes")) out.notes = {true, f.text("notes", 2000)};
                                if (sent("terms_conditions"))
                                  out.terms_conditions = {true, f.text("terms_conditions", 4000)};
                              });
}

}  // namespace

sales::create_quote_command read_create_quote(const json& body) {
  sales::create_quote_command cmd;
  field_reader f(body);
  if (f.is_object()) cmd.id = f.id("id");
  // Holds only the errors of the body itself and its id; those of the other fields come with
  // cmd.fields.
  cmd.errors = f.take_errors();
  cmd.fields = read_quote_fields(body, true);
  return cmd;
}

sales::quote_fields read_change_quote(const json& body) { return read_quote_fields(body, false); }

books::outcome<sales::quote_status> read_quote_status(const json& body) {
  field_reader f(body);
  const auto status = f.one_of("status", {"draft", "sent", "accepted", "rejected", "converted"}, true);
  if (!f.ok()) return domain::invalid_fields(f.take_errors());
  // Every name in the list above must be known to quote_status_named, since its result is used
  // without a test.
  return *sales::quote_status_named(*status);
}

books::outcome<sales::convert_quote_command> read_convert_quote(const json& body) {
  field_reader f(body);
  const auto invoice = f.id("invoice_id", true);
  if (!f.ok()) return domain::invalid_fields(f.take_errors());
  return sales::convert_quote_command{*invoice};
}

}  // namespace qalamor::server::routes
